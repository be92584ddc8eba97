/*
 * Gives each WinEvent hook a callback of its own, although Windows calls one shared function for
 * them all. hookWinEvents stores the hook with its callback, onWinEventRaw finds that entry by the
 * hook an event came from, and unhookWinEvent removes it.
 */
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win_event_hook.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

struct Receiver {
    HookId hook = 0;
    WinEventCallback callback = nullptr;
};
// Out-of-context events arrive through this thread's message loop, so the
// table is only ever read and written on it.
std::vector<Receiver> receivers;

void CALLBACK onWinEventRaw(HWINEVENTHOOK hook, DWORD event, HWND window, LONG objectId, LONG childId,
                            DWORD threadId, DWORD timeMs) {
    const HookId id = reinterpret_cast<HookId>(hook);
    const auto receiver =
        std::find_if(receivers.begin(), receivers.end(), [id](const Receiver& r) { return r.hook == id; });
    // An event whose hook has no entry is dropped.
    if (receiver == receivers.end() || !receiver->callback) return;
    // The callback may hook or unhook and so change the table, which is why the iterator is not
    // used after this call.
    receiver->callback(WinEventRecord{id, event, toWindowId(window), objectId, childId, threadId, timeMs});
}

}  // namespace

HookId hookWinEvents(std::uint32_t firstEvent, std::uint32_t lastEvent, WinEventCallback callback) {
    const HookId hook = reinterpret_cast<HookId>(
        SetWinEventHook(firstEvent, lastEvent, nullptr, onWinEventRaw, 0, 0, WINEVENT_OUTOFCONTEXT));
    if (hook != 0) receivers.push_back(Receiver{hook, callback});
    return hook;
}

void unhookWinEvent(HookId hook) {
    UnhookWinEvent(reinterpret_cast<HWINEVENTHOOK>(hook));
    std::erase_if(receivers, [hook](const Receiver& r) { return r.hook == hook; });
}

}  // namespace duskpane::platform
