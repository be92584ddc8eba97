/*
 * Finds a program's mask windows by following ownership outwards from the host: windows it owns
 * are backdrops, and a window owned by a backdrop is that backdrop's overlay. Without a host the
 * result is empty.
 */
#include "tests/e2e/program_masks.h"

#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::topLevelWindowsOf;

std::vector<MaskWindows> maskWindowsOfEveryScreen(DWORD processId, HWND host) {
    std::vector<MaskWindows> screens;
    if (!host) return screens;
    const std::vector<HWND> windows = topLevelWindowsOf(processId);
    for (HWND window : windows) {
        if (GetWindow(window, GW_OWNER) == host) screens.push_back(MaskWindows{window, nullptr});
    }
    // A second pass is needed because an overlay may be listed before its backdrop. A backdrop
    // without one keeps a null overlay.
    for (MaskWindows& masks : screens) {
        for (HWND window : windows) {
            if (GetWindow(window, GW_OWNER) == masks.backdrop) masks.overlay = window;
        }
    }
    return screens;
}

MaskWindows maskWindowsOf(DWORD processId, HWND host) {
    const std::vector<MaskWindows> screens = maskWindowsOfEveryScreen(processId, host);
    return screens.empty() ? MaskWindows{} : screens.back();
}

bool sameRect(const RECT& rect, int left, int top, int width, int height) {
    return rect.left == left && rect.top == top && rect.right - rect.left == width && rect.bottom - rect.top == height;
}

}  // namespace duskpane::e2e
