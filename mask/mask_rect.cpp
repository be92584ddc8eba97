#include "mask/mask_rect.h"

namespace duskpane {

namespace {
// What a hidden taskbar still takes at its screen edge.
constexpr std::int32_t autoHideThickness = 2;

// The system's rectangles lie far inside 32 bits, but a window may report any
// rectangle; the difference wraps as the machine's does instead of overflowing.
std::int32_t wrappingDifference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

ScreenRect movedBy(const ScreenRect& rect, std::int32_t dx, std::int32_t dy) {
    const auto sum = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    };
    return ScreenRect{sum(rect.left, dx), sum(rect.top, dy), rect.width, rect.height};
}
}  // namespace

MaskRect computeMaskRect(std::int32_t screenWidth, std::int32_t screenHeight, const ScreenRect& taskbar,
                         bool taskbarAutoHides, const MaskRect& previous) {
    const std::int32_t extentWidth = taskbarAutoHides ? autoHideThickness : taskbar.width;
    const std::int32_t extentHeight = taskbarAutoHides ? autoHideThickness : taskbar.height;
    // The order matters: a bar not at the origin is taken to lie right (left
    // edge moved) before bottom (top edge moved), whatever its size.
    if (taskbar.left != 0) return MaskRect{0, 0, wrappingDifference(screenWidth, extentWidth), screenHeight};
    if (taskbar.top != 0) return MaskRect{0, 0, screenWidth, wrappingDifference(screenHeight, extentHeight)};
    // At the origin: a full-width bar is at the top, a full-height one at the left.
    // The offset is the measured thickness even when the extent uses the hidden one.
    if (taskbar.width == screenWidth && taskbar.height != screenHeight) {
        return MaskRect{0, taskbar.height, screenWidth, wrappingDifference(screenHeight, extentHeight)};
    }
    if (taskbar.width != screenWidth && taskbar.height == screenHeight) {
        return MaskRect{taskbar.width, 0, wrappingDifference(screenWidth, extentWidth), screenHeight};
    }
    return previous;
}

MaskRect maskRectOnScreen(const ScreenRect& screen, const ScreenRect& taskbar, bool taskbarAutoHides,
                          const MaskRect& previous) {
    const std::int32_t dx = wrappingDifference(0, screen.left);
    const std::int32_t dy = wrappingDifference(0, screen.top);
    // Moved to the screen's corner, a missing taskbar would read as one at the right.
    const ScreenRect localTaskbar = taskbar == ScreenRect{} ? taskbar : movedBy(taskbar, dx, dy);
    const MaskRect local =
        computeMaskRect(screen.width, screen.height, localTaskbar, taskbarAutoHides, movedBy(previous, dx, dy));
    return movedBy(local, screen.left, screen.top);
}

}  // namespace duskpane
