/*
 * Checks the exact drawing calls of a window border flash, with window rectangle and monitor
 * supplied by fakes. Each case passes one window, pen width, colour and once-or-twice choice to
 * flashWindowBorder and compares the whole filtered call list, so a missing, extra or reordered
 * call fails.
 */
#include <gtest/gtest.h>

#include "focus/border_flash.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/screen_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {

using fake::recordedCalls;
using fake::topLevelWindowsFake;

TEST(BorderFlash, DrawsTheFrameOnceOrTwiceWithDefaultsHeldToTheWindowsScreen) {
    // Appears in decimal in the repaintFrame call, as 2304.
    constexpr WindowId window = 0x900;
    constexpr ScreenRect primary{0, 0, 1920, 1080};
    const struct {
        const char* what;
        // Given as left, top, width, height, while the recorded rectangle has left, top, right,
        // bottom: 10,20,300,200 becomes 10,20,310,220.
        ScreenRect rect;
        // Both edges are held to it: at left -50 and width 40 the right edge is -10, so both
        // become 0 and the frame has no width.
        ScreenRect screen;  // the monitor that holds the window
        std::int32_t penWidth;
        // 0 takes the default, recorded as 255; other colours are recorded in decimal.
        std::uint32_t colour;
        bool twice;
        std::vector<std::string> expected;
    } cases[] = {
        {"the handler's call on a maximised window", {-8, -8, 1936, 1056}, primary, 2, 0, true,
         {"xorPen 2 255", "rectangle 0,0,1920,1048", "preciseWait 100", "rectangle 0,0,1920,1048",
          "repaintFrame 2304 0,0,1920,1048 2", "xorPen released"}},
        {"once leaves the frame on the screen", {10, 20, 300, 200}, primary, 5, 0x00FF00, false,
         {"xorPen 5 65280", "rectangle 10,20,310,220", "xorPen released"}},
        {"pen width 0 means 3", {10, 20, 300, 200}, primary, 0, 0x123456, false,
         {"xorPen 3 1193046", "rectangle 10,20,310,220", "xorPen released"}},
        {"a window left of its screen is held to its edge", {-50, 30, 40, 40}, primary, 1, 1, false,
         {"xorPen 1 1", "rectangle 0,30,0,70", "xorPen released"}},
        {"a gone window gives an empty rectangle", {0, 0, 0, 0}, primary, 2, 0, false,
         {"xorPen 2 255", "rectangle 0,0,0,0", "xorPen released"}},
        // On a screen left of the primary, at negative x: held to that screen, not to the origin.
        {"maximised on a screen left of the primary", {-1288, -8, 1296, 736}, {-1280, 0, 1280, 720}, 2, 0, false,
         {"xorPen 2 255", "rectangle -1280,0,0,720", "xorPen released"}},
        {"maximised on a screen right of the primary", {1912, -8, 1296, 1040}, {1920, 0, 1280, 1024}, 2, 0, false,
         {"xorPen 2 255", "rectangle 1920,0,3200,1024", "xorPen released"}},
        {"straddling two screens, held to the one the system names", {1700, 100, 400, 300}, primary, 2, 0, false,
         {"xorPen 2 255", "rectangle 1700,100,1920,400", "xorPen released"}},
    };
    for (const auto& c : cases) {
        // Empties the recorded calls too, so that each list holds its own case alone.
        fake::resetAllFakes();
        topLevelWindowsFake().windowRects[window] = c.rect;
        fake::screenFake().windowMonitors[window] = c.screen;
        flashWindowBorder(window, c.penWidth, c.colour, c.twice);
        std::vector<std::string> calls;
        for (const std::string& call : recordedCalls()) {
            // Drops the lookups of rectangle and monitor, so their number and order stay free and
            // only the drawing is pinned.
            if (call != "windowRect" && call.rfind("monitorOfWindow", 0) != 0) calls.push_back(call);
        }
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace duskpane
