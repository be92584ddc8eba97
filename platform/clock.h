#pragma once
// Time: the wall clock, the tick count, and waiting while messages go on.
#include <cstdint>

namespace duskpane::platform {

// A date and time on the local wall clock, to the second.
struct LocalDateTime {
    std::int32_t year = 1970;
    std::int32_t month = 1;  // 1..12
    std::int32_t day = 1;    // 1..31
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
};

// GetLocalTime, milliseconds dropped.
LocalDateTime localDateTime();
// GetTickCount: milliseconds since the system started, wrapping after 49.7 days.
std::uint32_t tickCountMs();

// Waits at least `milliseconds` on a waitable timer while dispatching the
// thread's messages, so the UI stays responsive and any handler of the thread
// may run inside the wait. Where it took a posted message, it leaves an empty
// one for the loop it returns to. Returns at once when the timer cannot be made.
bool preciseWait(std::int32_t milliseconds);

}  // namespace duskpane::platform
