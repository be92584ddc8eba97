/*
 * Polls with the condition tested before the clock, so even a zero timeout looks once.
 */
#include "tests/support/deadline_wait.h"

namespace duskpane::test_support {

bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD checkEveryMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps to zero.
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(checkEveryMs);
    }
}

}  // namespace duskpane::test_support
