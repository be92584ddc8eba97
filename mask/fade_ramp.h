#pragma once
#include <cstdint>

namespace duskpane {

// The longest fade "淡入淡出" can ask for, in milliseconds.
constexpr std::int32_t longestFadeMs = 1000;

// "淡入淡出" as the fades take it: 0 (no fade) to 1000 ms, anything outside
// brought to the nearer end.
std::int32_t clampFadeMs(std::int32_t setting);

// The level of the masks moving in a straight line from one value to
// another: 0 is clear, 1 each mask at its own opacity.
struct FadeRamp {
    double from = 1.0;
    double to = 1.0;
    std::uint32_t startMs = 0;  // the tick count it started at
    std::int32_t wholeMs = 0;   // how long it takes from 0 to 1; 0: at `to` at once
    bool operator==(const FadeRamp&) const = default;
};

// The level at `nowMs`, read from the clock rather than counted in steps.
double fadeLevelAt(const FadeRamp& ramp, std::uint32_t nowMs);
// Whether the level has arrived at `to`.
bool fadeEnded(const FadeRamp& ramp, std::uint32_t nowMs);
// A ramp to `target` starting at `nowMs` from where `current` has got to.
FadeRamp fadeTowards(const FadeRamp& current, double target, std::uint32_t nowMs, std::int32_t wholeMs);

}  // namespace duskpane
