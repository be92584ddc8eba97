#include <gtest/gtest.h>

#include "focus/border_flash.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/focus_fake.h"

namespace duskpane {
namespace {

using fake::platformFake;

TEST(BorderFlash, DrawsTheFrameOnceOrTwiceWithDefaultsAndClamping) {
    constexpr WindowId window = 0x900;
    const struct {
        const char* what;
        ScreenRect rect;
        std::int32_t penWidth;
        std::uint32_t colour;
        bool twice;
        std::vector<std::string> expected;
    } cases[] = {
        {"the handler's call on a maximised window", {-8, -8, 1936, 1056}, 2, 0, true,
         {"xorPen 2 255", "rectangle 0,0,1928,1048", "preciseWait 100", "rectangle 0,0,1928,1048",
          "repaintFrame 2304 0,0,1928,1048 2", "xorPen released"}},
        {"once leaves the frame on the screen", {10, 20, 300, 200}, 5, 0x00FF00, false,
         {"xorPen 5 65280", "rectangle 10,20,310,220", "xorPen released"}},
        {"pen width 0 means 3", {10, 20, 300, 200}, 0, 0x123456, false,
         {"xorPen 3 1193046", "rectangle 10,20,310,220", "xorPen released"}},
        {"only left is clamped", {-50, 30, 40, 40}, 1, 1, false,
         {"xorPen 1 1", "rectangle 0,30,-10,70", "xorPen released"}},
        {"a gone window gives an empty rectangle", {0, 0, 0, 0}, 2, 0, false,
         {"xorPen 2 255", "rectangle 0,0,0,0", "xorPen released"}},
    };
    for (const auto& c : cases) {
        fake::resetPlatformFake();
        platformFake().windowRects[window] = c.rect;
        flashWindowBorder(window, c.penWidth, c.colour, c.twice);
        std::vector<std::string> calls;
        for (const std::string& call : platformFake().calls) {
            if (call != "windowRect") calls.push_back(call);
        }
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace duskpane
