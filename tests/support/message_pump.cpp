/*
 * Both waits empty the queue before they look at the clock, and pumpUntil pauses through
 * pumpMessagesFor, so messages are handled between two checks as well.
 */
#include "tests/support/message_pump.h"

#include <algorithm>

namespace duskpane::test_support {

void dispatchQueuedMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void pumpMessagesFor(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        dispatchQueuedMessages();
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return;
        // Sleeps until input arrives or the time is up; the loop then dispatches what came.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD checkEveryMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        dispatchQueuedMessages();
        if (condition()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return false;
        // With 10 ms between checks and 3 ms left, it pumps for 3 and checks once more.
        pumpMessagesFor(static_cast<DWORD>(std::min<ULONGLONG>(checkEveryMs, end - now)));
    }
}

}  // namespace duskpane::test_support
