#include "focus/border_flash.h"

#include <algorithm>

#include "focus/geometry.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/screen_frame.h"

namespace duskpane {

namespace {
constexpr std::int32_t defaultPenWidth = 3;
constexpr std::uint32_t red = 0x0000FF;  // COLORREF: red in the low byte
constexpr std::int32_t frameShownMs = 100;
}  // namespace

FrameEdges frameOnScreen(const ScreenRect& window, const ScreenRect& screen) {
    // A maximised window reaches a few pixels beyond each edge of its screen:
    // held to that screen, its frame can be seen, and it never spills over
    // onto the screen beside.
    const std::int64_t screenRight = std::int64_t{screen.left} + screen.width;
    const std::int64_t screenBottom = std::int64_t{screen.top} + screen.height;
    const auto held = [](std::int64_t edge, std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(std::min(std::max(edge, low), high));
    };
    return FrameEdges{
        held(window.left, screen.left, screenRight),
        held(window.top, screen.top, screenBottom),
        held(std::int64_t{window.left} + window.width, screen.left, screenRight),
        held(std::int64_t{window.top} + window.height, screen.top, screenBottom),
    };
}

void flashWindowBorder(WindowId window, std::int32_t penWidth, std::uint32_t colour, bool twice) {
    if (penWidth == 0) penWidth = defaultPenWidth;
    if (colour == 0) colour = red;
    platform::XorScreenPen pen(penWidth, colour);
    const auto [left, top, right, bottom] = frameOnScreen(windowScreenRect(window), platform::monitorOfWindow(window));
    pen.drawRectangle(left, top, right, bottom);
    if (twice) {
        platform::preciseWait(frameShownMs);
        pen.drawRectangle(left, top, right, bottom);
        // The second drawing restores the pixels exactly, unless a window under
        // the frame painted in between (a window just raised often does, late on
        // a busy machine): then it draws the frame anew. Asking those windows to
        // paint again takes it away in either case.
        pen.repaintFrame(window, left, top, right, bottom, penWidth);
    }
}

}  // namespace duskpane
