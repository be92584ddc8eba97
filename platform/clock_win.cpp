#include <windows.h>

#include "platform/clock.h"
#include "platform/message_pump.h"
#include "platform/scoped_handles.h"

namespace duskpane::platform {

LocalDateTime localDateTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return LocalDateTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::uint32_t tickCountMs() { return GetTickCount(); }

bool preciseWait(std::int32_t milliseconds) {
    ScopedHandle timer(CreateWaitableTimerA(nullptr, FALSE, nullptr));
    LARGE_INTEGER due;
    due.QuadPart = -(static_cast<LONGLONG>(milliseconds) * 10000);
    if (!timer.valid() || !SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) return true;
    HANDLE handle = timer.get();
    bool tookPosted = false;
    for (;;) {
        const DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) break;
        // A failed wait would fail again at once: give up rather than spin.
        if (result != WAIT_OBJECT_0 + 1) break;
        if (dispatchPendingMessages()) tookPosted = true;
    }
    // The wait may run inside a loop it knows nothing of, and have taken the
    // message meant to wake that loop: a message box closed from another
    // process, with a foreground change handled in the same breath, ends its
    // dialog and posts itself an empty message that this wait dispatches. The
    // box's loop, left waiting, would then take the next message of the
    // thread (a WM_CLOSE, a hotkey) and end on it without dispatching it.
    if (tookPosted) wakeMessageLoop();
    return true;
}

}  // namespace duskpane::platform
