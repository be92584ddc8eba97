#include <gtest/gtest.h>

#include "player/video_fit.h"

namespace duskpane::player {
namespace {

TEST(VideoFit, TheFrameCoversTheAreaCutEquallyOnBothSides) {
    const FramePart whole{0.0f, 0.0f, 1.0f, 1.0f};
    const struct {
        std::int32_t frameWidth, frameHeight, areaWidth, areaHeight;
        FramePart expected;
    } cases[] = {
        {1920, 1080, 1920, 1080, whole},
        {160, 120, 320, 240, whole},  // same shape, other size
        {1920, 1080, 1024, 768, {0.125f, 0.0f, 0.875f, 1.0f}},    // wide frame on a 4:3 screen
        {640, 480, 1920, 1080, {0.0f, 0.125f, 1.0f, 0.875f}},     // 4:3 frame on a wide screen
        {1080, 1920, 1920, 1080, {0.0f, 0.341796875f, 1.0f, 0.658203125f}},  // portrait on landscape
        // Products past 32 bits.
        {60000, 45000, 45000, 60000, {0.21875f, 0.0f, 0.78125f, 1.0f}},
        // Unknown or empty sizes: the whole frame, stretched.
        {0, 1080, 1920, 1080, whole},
        {1920, 0, 1920, 1080, whole},
        {1920, 1080, 0, 1080, whole},
        {1920, 1080, 1920, -1, whole},
        {-1920, -1080, 1920, 1080, whole},
    };
    for (const auto& c : cases) {
        const FramePart part = coveringFramePart(c.frameWidth, c.frameHeight, c.areaWidth, c.areaHeight);
        EXPECT_EQ(part, c.expected) << c.frameWidth << "x" << c.frameHeight << " in " << c.areaWidth << "x"
                                    << c.areaHeight << ": got " << part.left << ", " << part.top << ", "
                                    << part.right << ", " << part.bottom;
    }
}

}  // namespace
}  // namespace duskpane::player
