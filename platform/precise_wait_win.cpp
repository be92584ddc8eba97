#include <windows.h>

#include "platform/message_pump.h"
#include "platform/precise_wait.h"
#include "platform/scoped_handles.h"

namespace duskpane::platform {

bool preciseWait(std::int32_t milliseconds) {
    ScopedHandle timer(CreateWaitableTimerA(nullptr, FALSE, nullptr));
    LARGE_INTEGER due;
    due.QuadPart = -(static_cast<LONGLONG>(milliseconds) * 10000);
    if (!timer.valid() || !SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) return true;
    HANDLE handle = timer.get();
    for (;;) {
        const DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) break;
        // A failed wait would fail again at once: give up rather than spin.
        if (result != WAIT_OBJECT_0 + 1) break;
        dispatchPendingMessages();
    }
    return true;
}

}  // namespace duskpane::platform
