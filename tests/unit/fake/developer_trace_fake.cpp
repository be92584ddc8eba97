/*
 * Keeps trace lines in memory for tests to inspect, and answers the on/off switch and the clock
 * from values a test sets.
 */
#include "tests/unit/fake/developer_trace_fake.h"

#include <cstdarg>
#include <cstdio>

#include "platform/developer_trace.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

DeveloperTraceFake& developerTraceFake() { return lastingState<DeveloperTraceFake>(); }
void resetDeveloperTraceFake() { developerTraceFake() = DeveloperTraceFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::developerTraceFake;

bool developerTraceOn() { return developerTraceFake().traceOn; }

void trace(const char* format, ...) {
    if (!developerTraceOn()) return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    // The size limit cuts a longer line to 511 characters plus the terminating zero, so a test
    // comparing very long lines sees only their start.
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    developerTraceFake().traceLines.emplace_back(line);
}

std::int64_t traceMicroseconds() { return developerTraceFake().traceMicroseconds; }

}  // namespace duskpane::platform
