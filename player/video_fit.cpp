#include "player/video_fit.h"

namespace duskpane::player {

FramePart coveringFramePart(std::int32_t frameWidth, std::int32_t frameHeight, std::int32_t areaWidth,
                            std::int32_t areaHeight) {
    const FramePart whole{0.0f, 0.0f, 1.0f, 1.0f};
    if (frameWidth <= 0 || frameHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return whole;
    // Compare the two aspects by cross-multiplying, in 64 bits, so that equal
    // aspects are exactly equal.
    const std::int64_t frameAcross = std::int64_t{frameWidth} * areaHeight;
    const std::int64_t areaAcross = std::int64_t{areaWidth} * frameHeight;
    if (frameAcross == areaAcross) return whole;
    if (frameAcross > areaAcross) {
        // Wider than the area: the sides overhang.
        const double shown = static_cast<double>(areaAcross) / static_cast<double>(frameAcross);
        const auto margin = static_cast<float>((1.0 - shown) / 2.0);
        return {margin, 0.0f, 1.0f - margin, 1.0f};
    }
    const double shown = static_cast<double>(frameAcross) / static_cast<double>(areaAcross);
    const auto margin = static_cast<float>((1.0 - shown) / 2.0);
    return {0.0f, margin, 1.0f, 1.0f - margin};
}

}  // namespace duskpane::player
