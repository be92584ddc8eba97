#include "mask/png_control.h"

#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

constexpr std::uint32_t layeredStyle = 0x80000;  // WS_EX_LAYERED
constexpr unsigned blinkTimerId = 64;
constexpr unsigned blinkPeriodMs = 500;

platform::PictureId loadImageFromBytes(const std::string& bytes, const Guid& frameDimensionTime) {
    const platform::PictureId picture = platform::decodePicture(bytes);
    // Frame 0 of an animation; a still picture is left as it is.
    if (picture) platform::selectActiveFrame(picture, frameDimensionTime, 0);
    return picture;
}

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

bool PngControl::setBackPng(const std::string& pictureBytes, const Guid& frameDimensionTime) {
    const platform::PictureId picture = loadImageFromBytes(pictureBytes, frameDimensionTime);
    if (setBackImage(picture)) return true;
    if (picture) platform::releasePicture(picture);
    return false;
}

bool PngControl::setBackImage(platform::PictureId picture) {
    if (!platform::windowExists(window_) || picture == 0) return false;
    platform::setBackPicture(window_, picture);
    platform::composeAndPresent(window_);
    return true;
}

bool PngControl::isAttached() const { return window_ != 0 && platform::windowExists(window_); }

}  // namespace duskpane
