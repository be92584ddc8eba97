/*
 * Keeps a thread's windows responsive during long work and nudges its message loop.
 */
#include <windows.h>

#include "platform/message_pump.h"

namespace duskpane::platform {

bool dispatchPendingMessages() {
    bool took = false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message != WM_QUIT) {
        // Removal is a second step because WM_QUIT must be recognised while it is still queued.
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) break;
        took = true;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return took;
}

void wakeMessageLoop() { PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0); }

}  // namespace duskpane::platform
