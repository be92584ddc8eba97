#include <gtest/gtest.h>

#include <cstdint>

#include "mask/mask_rect.h"

namespace duskpane {
namespace {

TEST(MaskRect, EveryTaskbarPlacementOnA1080pScreen) {
    const MaskRect previous{7, 8, 9, 10};
    const struct {
        const char* what;
        ScreenRect taskbar;
        bool autoHides;
        MaskRect expected;
    } cases[] = {
        {"bottom", {0, 1040, 1920, 40}, false, {0, 0, 1920, 1040}},
        {"bottom, hiding", {0, 1040, 1920, 40}, true, {0, 0, 1920, 1078}},
        {"right", {1858, 0, 62, 1080}, false, {0, 0, 1858, 1080}},
        {"right, hiding", {1858, 0, 62, 1080}, true, {0, 0, 1918, 1080}},
        {"top", {0, 0, 1920, 40}, false, {0, 40, 1920, 1040}},
        // The offset stays the measured thickness while the extent uses 2.
        {"top, hiding", {0, 0, 1920, 40}, true, {0, 40, 1920, 1078}},
        {"left", {0, 0, 62, 1080}, false, {62, 0, 1858, 1080}},
        {"left, hiding", {0, 0, 62, 1080}, true, {62, 0, 1918, 1080}},
        // A hidden bottom bar pokes above the edge: the top alone decides.
        {"bottom bar above the screen", {0, -38, 1920, 40}, false, {0, 0, 1920, 1040}},
        // The left edge is tested before the top: a bar off both axes counts as right.
        {"off both axes", {5, 1040, 1920, 40}, false, {0, 0, 0, 1080}},
        {"left off screen", {-62, 0, 62, 1080}, false, {0, 0, 1858, 1080}},
        {"covers the screen", {0, 0, 1920, 1080}, false, previous},
        {"covers the screen, hiding", {0, 0, 1920, 1080}, true, previous},
        {"no taskbar", {0, 0, 0, 0}, false, previous},
        {"small window at the origin", {0, 0, 24, 24}, false, previous},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeMaskRect(1920, 1080, c.taskbar, c.autoHides, previous), c.expected) << c.what;
    }
}

TEST(MaskRect, ComparesWithTheScreenSizeGiven) {
    // A full-width bar of another screen size is not at the top of this one.
    EXPECT_EQ(computeMaskRect(1280, 720, {0, 0, 1920, 40}, false, {}), (MaskRect{0, 0, 0, 0}));
    EXPECT_EQ(computeMaskRect(1280, 720, {0, 0, 1280, 30}, false, {}), (MaskRect{0, 30, 1280, 690}));
    EXPECT_EQ(computeMaskRect(1280, 720, {0, 0, 40, 720}, true, {}), (MaskRect{40, 0, 1278, 720}));
}

// Found by fuzzing: no real screen comes near these, but the differences must
// stay defined (the sanitizer build stops on an overflow).
TEST(MaskRect, DifferencesAtThe32BitLimitsWrap) {
    constexpr std::int32_t lowest = INT32_MIN, highest = INT32_MAX;
    EXPECT_EQ(computeMaskRect(lowest, 1080, {1, 0, 1, 1080}, false, {}), (MaskRect{0, 0, highest, 1080}));
    EXPECT_EQ(computeMaskRect(1920, lowest, {0, 5, 1920, 40}, true, {}), (MaskRect{0, 0, 1920, highest - 1}));
    EXPECT_EQ(computeMaskRect(highest, 1080, {0, 0, -1, 1080}, false, {}), (MaskRect{-1, 0, lowest, 1080}));
}

}  // namespace
}  // namespace duskpane
