/*
 * Reads the performance counter, converts ticks to milliseconds and restores a full reading from
 * its low half.
 */
#include "tests/support/performance_counter.h"

namespace duskpane::test_support {

LONGLONG performanceCounter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double counterTicksToMs(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LONGLONG counterFromLowBits(DWORD low) {
    const LONGLONG now = performanceCounter();
    LONGLONG full = (now & ~static_cast<LONGLONG>(0xFFFFFFFF)) | low;
    // A result in the future means the low half has wrapped since: now 0x200000010 and low
    // 0xFFFFFFF0 give 0x1FFFFFFF0.
    if (full > now) full -= 0x100000000LL;
    return full;
}

}  // namespace duskpane::test_support
