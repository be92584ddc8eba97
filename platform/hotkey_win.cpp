#include <windows.h>

#include "platform/hotkey.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

WNDPROC previousHostProc = nullptr;
void (*hotkeyReceiver)(std::int32_t) = nullptr;

LRESULT CALLBACK hotkeySubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY) {
        // Posted by the system, which does not look at the result.
        if (hotkeyReceiver) hotkeyReceiver(static_cast<std::int32_t>(wParam));
        return 0;
    }
    return CallWindowProcA(previousHostProc, window, message, wParam, lParam);
}

}  // namespace

bool registerSystemHotkey(WindowId window, std::int32_t id, std::uint32_t modifiers, std::int32_t keyCode) {
    return RegisterHotKey(toHwnd(window), id, modifiers, static_cast<UINT>(keyCode)) != FALSE;
}

void unregisterSystemHotkey(WindowId window, std::int32_t id) { UnregisterHotKey(toHwnd(window), id); }

void subclassForHotkeys(WindowId window, void (*receiver)(std::int32_t)) {
    hotkeyReceiver = receiver;
    previousHostProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        toHwnd(window), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hotkeySubclassProc)));
}

}  // namespace duskpane::platform
