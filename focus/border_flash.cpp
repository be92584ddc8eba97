#include "focus/border_flash.h"

#include <algorithm>

#include "focus/geometry.h"
#include "platform/clock.h"
#include "platform/screen_frame.h"

namespace duskpane {

namespace {
constexpr std::int32_t defaultPenWidth = 3;
constexpr std::uint32_t red = 0x0000FF;  // COLORREF: red in the low byte
constexpr std::int32_t frameShownMs = 100;
}  // namespace

void flashWindowBorder(WindowId window, std::int32_t penWidth, std::uint32_t colour, bool twice) {
    if (penWidth == 0) penWidth = defaultPenWidth;
    if (colour == 0) colour = red;
    platform::XorScreenPen pen(penWidth, colour);
    const ScreenRect rect = windowScreenRect(window);
    // A maximised window starts a few pixels off screen; its frame is pulled
    // in at the top and left so that it can be seen. Right and bottom stay.
    const std::int32_t right = rect.left + rect.width;
    const std::int32_t bottom = rect.top + rect.height;
    const std::int32_t left = std::max(rect.left, 0);
    const std::int32_t top = std::max(rect.top, 0);
    pen.drawRectangle(left, top, right, bottom);
    if (twice) {
        platform::preciseWait(frameShownMs);
        pen.drawRectangle(left, top, right, bottom);
    }
}

}  // namespace duskpane
