#include <windows.h>

#include "platform/win_event_hook.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

WinEventCallback receiver = nullptr;

void CALLBACK onWinEventRaw(HWINEVENTHOOK hook, DWORD event, HWND window, LONG objectId, LONG childId,
                            DWORD threadId, DWORD timeMs) {
    if (!receiver) return;
    receiver(WinEventRecord{reinterpret_cast<HookId>(hook), event, toWindowId(window),
                            objectId, childId, threadId, timeMs});
}

}  // namespace

HookId hookWinEvents(std::uint32_t firstEvent, std::uint32_t lastEvent, WinEventCallback callback) {
    receiver = callback;
    return reinterpret_cast<HookId>(
        SetWinEventHook(firstEvent, lastEvent, nullptr, onWinEventRaw, 0, 0, WINEVENT_OUTOFCONTEXT));
}

void unhookWinEvent(HookId hook) { UnhookWinEvent(reinterpret_cast<HWINEVENTHOOK>(hook)); }

}  // namespace duskpane::platform
