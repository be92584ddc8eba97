#include "mask/png_control.h"

#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

constexpr std::uint32_t layeredStyle = 0x80000;  // WS_EX_LAYERED
constexpr unsigned blinkTimerId = 64;
constexpr unsigned blinkPeriodMs = 500;

}  // namespace

bool PngControl::attach(WindowId window) {
    if (!platform::windowExists(window)) return false;
    window_ = window;
    // Every other extended style goes; the click-through styles come after.
    platform::setExtendedStyle(window, layeredStyle);
    platform::createCaret(window, 1, 12);
    if (platform::windowProperty(window, platform::timerProperty) == 0) {
        platform::startBlinkTimer(window, blinkTimerId, blinkPeriodMs);
        platform::setWindowProperty(window, platform::timerProperty, blinkTimerId);
    }
    return true;
}

bool PngControl::setBackPicture(const PreparedPicture& picture, std::uint8_t constantAlpha) {
    if (!platform::windowExists(window_) || picture.empty()) return false;
    platform::presentSurface(window_, picture.surface(), picture.size(), constantAlpha);
    return true;
}

bool PngControl::isAttached() const { return window_ != 0 && platform::windowExists(window_); }

}  // namespace duskpane
