#include <cstdarg>
#include <cstdio>

#include "platform/developer_trace.h"
#include "tests/unit/fake/controls_fake.h"

namespace duskpane::platform {

bool developerTraceOn() { return fake::controlsFake().traceOn; }

void trace(const char* format, ...) {
    if (!developerTraceOn()) return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    fake::controlsFake().traceLines.emplace_back(line);
}

std::int64_t traceMicroseconds() { return fake::controlsFake().traceMicroseconds; }

}  // namespace duskpane::platform
