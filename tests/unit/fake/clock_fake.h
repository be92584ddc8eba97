#pragma once
// State of the fake clock: the local time, the tick count, and what runs
// inside a precise wait.
#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace duskpane::fake {

struct ClockFake {
    platform::LocalDateTime now;
    std::uint32_t tickNow = 50000;
    // Runs inside preciseWait, as the messages dispatched during a real wait would.
    std::function<void(int milliseconds)> duringWait;
};

ClockFake& clockFake();
void resetClockFake();

}  // namespace duskpane::fake
