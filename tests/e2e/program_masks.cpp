#include "tests/e2e/program_masks.h"

#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::topLevelWindowsOf;

MaskWindows maskWindowsOf(DWORD processId, HWND host) {
    MaskWindows masks;
    for (HWND window : topLevelWindowsOf(processId)) {
        if (GetWindow(window, GW_OWNER) == host && host) masks.backdrop = window;
    }
    for (HWND window : topLevelWindowsOf(processId)) {
        if (masks.backdrop && GetWindow(window, GW_OWNER) == masks.backdrop) masks.overlay = window;
    }
    return masks;
}

bool sameRect(const RECT& rect, int left, int top, int width, int height) {
    return rect.left == left && rect.top == top && rect.right - rect.left == width && rect.bottom - rect.top == height;
}

}  // namespace duskpane::e2e
