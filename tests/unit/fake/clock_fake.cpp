#include "tests/unit/fake/clock_fake.h"

#include <string>

#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

ClockFake& clockFake() { return lastingState<ClockFake>(); }
void resetClockFake() { clockFake() = ClockFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::clockFake;
using fake::record;

LocalDateTime localDateTime() { return clockFake().now; }

std::uint32_t tickCountMs() { return clockFake().tickNow; }

bool preciseWait(std::int32_t milliseconds) {
    record("preciseWait " + std::to_string(milliseconds));
    // Copied first: the callback may itself wait, or replace itself.
    auto during = clockFake().duringWait;
    if (during) during(milliseconds);
    return true;
}

}  // namespace duskpane::platform
