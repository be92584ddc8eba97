#pragma once
// Timings across processes: the helper answers with the performance counter
// it read, and the system's counter is the same in every process.
#include <windows.h>

namespace duskpane::test_support {

LONGLONG performanceCounter();
double counterTicksToMs(LONGLONG ticks);
// The full performance counter value whose low 32 bits are `low`, taken at
// most 2^32 ticks (over seven minutes at 10 MHz) before now: a window
// message's result carries only 32 bits on a 32-bit system.
LONGLONG counterFromLowBits(DWORD low);

}  // namespace duskpane::test_support
