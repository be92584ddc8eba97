#include <gtest/gtest.h>

#include <cstdint>

#include "mask/fade_ramp.h"

namespace duskpane {
namespace {

TEST(FadeRamp, TheSettingIsClampedToNoneUpToOneSecond) {
    const struct {
        std::int32_t setting;
        std::int32_t expected;
    } cases[] = {{0, 0}, {1, 1}, {400, 400}, {1000, 1000}, {1001, 1000}, {INT32_MAX, 1000}, {-1, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases) EXPECT_EQ(clampFadeMs(c.setting), c.expected) << "淡入淡出=" << c.setting;
}

TEST(FadeRamp, TheLevelFollowsTheClockFromStartToEnd) {
    const FadeRamp rise{0.0, 1.0, 5000, 1000};
    const FadeRamp sink{1.0, 0.0, 5000, 1000};
    const FadeRamp partRise{0.25, 1.0, 5000, 400};  // 300 ms left to go
    // Started just before the tick count wraps after 49.7 days.
    const FadeRamp acrossTheWrap{0.0, 1.0, 0xFFFFFF00u, 1000};
    const FadeRamp noFade{0.0, 1.0, 5000, 0};
    const struct {
        const char* name;
        FadeRamp ramp;
        std::uint32_t nowMs;
        double level;
        bool ended;
    } cases[] = {
        {"rise at its start", rise, 5000, 0.0, false},
        {"rise a step in", rise, 5015, 0.015, false},
        {"rise half-way", rise, 5500, 0.5, false},
        {"rise at its end", rise, 6000, 1.0, true},
        {"rise long after, a late tick", rise, 9000, 1.0, true},
        {"sink half-way", sink, 5250, 0.75, false},
        {"sink at its end", sink, 6000, 0.0, true},
        {"rise from a quarter half-way", partRise, 5150, 0.625, false},
        {"rise from a quarter at its end", partRise, 5300, 1.0, true},
        {"rise across the wrap", acrossTheWrap, 0x000000F4u, 0.5, false},
        {"no fade: at the end at once", noFade, 5000, 1.0, true},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(fadeLevelAt(c.ramp, c.nowMs), c.level) << c.name;
        EXPECT_EQ(fadeEnded(c.ramp, c.nowMs), c.ended) << c.name;
    }
}

// Turned back part-way, a fade goes back from the level it had got to, at
// the speed of a whole fade, without a jump.
TEST(FadeRamp, AReversalStartsWhereTheLevelIsAndTakesAsLongAsItCameSoFar) {
    const FadeRamp rise{0.0, 1.0, 5000, 1000};
    const FadeRamp back = fadeTowards(rise, 0.0, 5300, 1000);
    EXPECT_EQ(back, (FadeRamp{0.3, 0.0, 5300, 1000}));
    EXPECT_DOUBLE_EQ(fadeLevelAt(back, 5300), 0.3);
    EXPECT_DOUBLE_EQ(fadeLevelAt(back, 5450), 0.15);
    EXPECT_FALSE(fadeEnded(back, 5599));
    EXPECT_TRUE(fadeEnded(back, 5600));

    // And again, on its way down.
    const FadeRamp again = fadeTowards(back, 1.0, 5400, 1000);
    EXPECT_DOUBLE_EQ(again.from, 0.2);
    EXPECT_DOUBLE_EQ(fadeLevelAt(again, 6000), 0.8);
    EXPECT_FALSE(fadeEnded(again, 6199));
    EXPECT_TRUE(fadeEnded(again, 6201));

    // Towards the level it has already reached: ended at once.
    const FadeRamp ended{0.0, 1.0, 5000, 1000};
    EXPECT_TRUE(fadeEnded(fadeTowards(ended, 1.0, 7000, 1000), 7000));
}

}  // namespace
}  // namespace duskpane
