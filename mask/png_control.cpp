#include "mask/png_control.h"

#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

constexpr std::uint32_t layeredStyle = 0x80000;  // WS_EX_LAYERED

}  // namespace

bool PngControl::attach(WindowId window) {
    if (!platform::windowExists(window)) return false;
    window_ = window;
    // Every other extended style goes; the click-through styles come after.
    // No caret and no blink timer: they serve skinned edit fields, which no
    // mask has, and the timer alone woke the program twice a second for
    // nothing in the picture modes (65 ms of CPU a minute, idle).
    platform::setExtendedStyle(window, layeredStyle);
    return true;
}

bool PngControl::setBackPicture(const PreparedPicture& picture, std::uint8_t constantAlpha) {
    if (!platform::windowExists(window_) || picture.empty()) return false;
    platform::presentSurface(window_, picture.surface(), picture.size(), constantAlpha);
    return true;
}

bool PngControl::isAttached() const { return window_ != 0 && platform::windowExists(window_); }

}  // namespace duskpane
