#include "focus/periodic_check.h"

#include "mask/video_layer.h"
#include "platform/clock.h"
#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
std::int64_t daysSinceEpoch(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr std::int64_t clockBaseOffsetSeconds = 8 * 3600;  // the base is 08:00:00, not midnight

}  // namespace

std::int32_t secondsSinceClockBase(const platform::LocalDateTime& t) {
    const std::int64_t seconds = daysSinceEpoch(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 +
                                 t.second - clockBaseOffsetSeconds;
    // Past 2038 the count wraps; a wrap looks like a clock set back, which
    // only moves the last tick along.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

std::int32_t wallClockSeconds() { return secondsSinceClockBase(platform::localDateTime()); }

bool windowCoversScreen(const ScreenRect& window, const ScreenRect& desktop, std::int32_t screenWidth,
                        std::int32_t screenHeight) {
    const std::int64_t right = std::int64_t{window.left} + window.width;
    const std::int64_t bottom = std::int64_t{window.top} + window.height;
    return window.left <= desktop.left && window.top <= desktop.top && bottom >= screenHeight && right >= screenWidth;
}

bool foregroundCoversScreen(const MaskState& effect) {
    const WindowId foreground = platform::foregroundWindow();
    const WindowId desktop = platform::desktopWindow();
    if (foreground == desktop || foreground == platform::shellWindow()) return false;
    // Before the first rebuild no screen is measured yet: as one of no size.
    const ScreenRect screen = effect.plan.screens.empty() ? ScreenRect{} : effect.plan.screens.front().screen;
    return windowCoversScreen(platform::windowRect(foreground), platform::windowRect(desktop), screen.width,
                              screen.height);
}

bool clockJumpedForward(std::int32_t lastTickSeconds, std::int32_t nowSeconds) {
    // As real numbers: two 32-bit counts far apart cannot overflow the difference.
    return static_cast<double>(nowSeconds) - static_cast<double>(lastTickSeconds) > 60.0 + 1e-7;
}

bool wakeCheck(std::int32_t& lastTick) {
    const std::int32_t now = wallClockSeconds();
    const bool woke = clockJumpedForward(lastTick, now);
    // Updated before the wait: ticks dispatched inside it must not see the jump again.
    lastTick = now;
    if (!woke) return false;
    // Give the display and the shell time to come back before measuring them.
    platform::preciseWait(3000);
    return true;
}

bool onHostTimer(const MaskState& mask, std::int32_t displayMode, std::int32_t& lastTickSeconds) {
    pauseOrResumeVideo(mask, foregroundCoversScreen(mask));
    return displayMode == 1 && wakeCheck(lastTickSeconds);
}

}  // namespace duskpane
