/*
 * Formats trace lines for the debugger output behind a switch read from the environment, and reads
 * the steady clock used to time steps.
 */
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/developer_trace.h"

namespace duskpane::platform {

bool developerTraceOn() {
    // Read once: the trace is chosen for the life of the process.
    static const bool on = [] {
        char value[8] = {};
        const DWORD length = GetEnvironmentVariableA("DUSKPANE_TRACE", value, sizeof(value));
        // The length excludes the ending zero, so only the exact value passes: unset gives 0, and
        // "10" gives 2.
        return length == 1 && value[0] == '1';
    }();
    return on;
}

void trace(const char* format, ...) {
    if (!developerTraceOn()) return;
    char line[512];
    const int prefix = std::snprintf(line, sizeof(line), "duskpane: ");
    va_list arguments;
    va_start(arguments, format);
    // One byte is held back for the newline: at most 500 characters follow the prefix's 10, which
    // puts the newline at 510 and the zero at 511.
    std::vsnprintf(line + prefix, sizeof(line) - prefix - 1, format, arguments);
    va_end(arguments);
    const size_t length = std::strlen(line);
    line[length] = '\n';
    line[length + 1] = '\0';
    OutputDebugStringA(line);
}

std::int64_t traceMicroseconds() {
    // Fixed at boot, so asked once.
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the remainder are scaled apart to keep the products within 64 bits: at
    // 10000000 ticks a second, 25000000 gives 2000000 + 500000.
    return now.QuadPart / frequency * 1000000 + now.QuadPart % frequency * 1000000 / frequency;
}

}  // namespace duskpane::platform
