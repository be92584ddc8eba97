#include <windows.h>

#include "platform/window_search.h"

namespace duskpane::platform {

namespace {
HWND toHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
}  // namespace

std::uint32_t tickCountMs() { return GetTickCount(); }

WindowId nextTopLevelWindow(WindowId after) {
    return reinterpret_cast<WindowId>(FindWindowExA(nullptr, toHwnd(after), nullptr, nullptr));
}

std::uint32_t windowProcessId(WindowId window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(toHwnd(window), &processId);
    return processId;
}

WindowId rootOwnerWindow(WindowId window) {
    HWND root = GetAncestor(toHwnd(window), GA_ROOTOWNER);
    // Windows answers NULL for a window that is gone; Wine 10 hands the dead handle back.
    return IsWindow(root) ? reinterpret_cast<WindowId>(root) : 0;
}

}  // namespace duskpane::platform
