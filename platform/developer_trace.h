#pragma once
#include <cstdint>

namespace duskpane::platform {

// One line per decision for developers, through OutputDebugStringA: under
// Wine, WINEDEBUG=+debugstr shows it; on Windows, a debugger or DebugView.
// It writes no file and shows users nothing. Off unless the environment
// variable DUSKPANE_TRACE is 1 when the program starts: every line costs an
// exception raised and caught inside OutputDebugStringA.
bool developerTraceOn();

// printf-style; does nothing while the trace is off.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Microseconds on a steady clock, for the timings the trace reports.
std::int64_t traceMicroseconds();

}  // namespace duskpane::platform
