#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/hotkey.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

// One entry per window whose procedure was replaced: each keeps its own
// receiver and the procedure it replaced.
struct Subclassed {
    HWND window = nullptr;
    WNDPROC previous = nullptr;
    void (*receiver)(std::int32_t) = nullptr;
};
std::vector<Subclassed> subclassed;

const Subclassed* subclassOf(HWND window) {
    const auto found = std::find_if(subclassed.begin(), subclassed.end(),
                                    [window](const Subclassed& s) { return s.window == window; });
    return found == subclassed.end() ? nullptr : &*found;
}

LRESULT CALLBACK hotkeySubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Subclassed* entry = subclassOf(window);
    if (!entry) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_HOTKEY) {
        // Posted by the system, which does not look at the result.
        if (entry->receiver) entry->receiver(static_cast<std::int32_t>(wParam));
        return 0;
    }
    const WNDPROC previous = entry->previous;
    // The window's last message: the entry goes with it, as a new window may get its handle.
    if (message == WM_NCDESTROY) std::erase_if(subclassed, [window](const Subclassed& s) { return s.window == window; });
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

}  // namespace

bool registerSystemHotkey(WindowId window, std::int32_t id, std::uint32_t modifiers, std::int32_t keyCode) {
    return RegisterHotKey(toHwnd(window), id, modifiers, static_cast<UINT>(keyCode)) != FALSE;
}

void unregisterSystemHotkey(WindowId window, std::int32_t id) { UnregisterHotKey(toHwnd(window), id); }

void subclassForHotkeys(WindowId window, void (*receiver)(std::int32_t)) {
    const HWND hwnd = toHwnd(window);
    // Replaced once per window: a second replacement would chain the procedure
    // onto itself, and a second receiver would take the first one's keys.
    if (subclassOf(hwnd)) return;
    const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    if (!previous) return;
    subclassed.push_back(Subclassed{hwnd, previous, receiver});
    if (SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hotkeySubclassProc)) == 0) {
        subclassed.pop_back();
    }
}

}  // namespace duskpane::platform
