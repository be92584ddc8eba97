#include "mask/fade_ramp.h"

#include <algorithm>

namespace duskpane {

std::int32_t clampFadeMs(std::int32_t setting) { return std::clamp(setting, 0, longestFadeMs); }

double fadeLevelAt(const FadeRamp& ramp, std::uint32_t nowMs) {
    if (ramp.wholeMs <= 0) return ramp.to;
    // Unsigned, so that the tick count wrapping after 49.7 days costs nothing.
    const std::uint32_t elapsed = nowMs - ramp.startMs;
    const double moved = static_cast<double>(elapsed) / ramp.wholeMs;
    // Clamped to `to` itself, so that the end is exactly the level asked for.
    return ramp.to >= ramp.from ? std::min(ramp.to, ramp.from + moved) : std::max(ramp.to, ramp.from - moved);
}

bool fadeEnded(const FadeRamp& ramp, std::uint32_t nowMs) { return fadeLevelAt(ramp, nowMs) == ramp.to; }

// Always at the speed of a whole fade: one turned back half-way is back where
// it began in half the time, with no jump in the level.
FadeRamp fadeTowards(const FadeRamp& current, double target, std::uint32_t nowMs, std::int32_t wholeMs) {
    return FadeRamp{fadeLevelAt(current, nowMs), target, nowMs, wholeMs};
}

}  // namespace duskpane
