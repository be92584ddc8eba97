/*
 * Tells whether a window is shown or minimised and brings it forward, dropping the results of the
 * calls that change it.
 */
#include <windows.h>

#include "platform/window_raise.h"

namespace duskpane::platform {

namespace {
HWND toHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
}  // namespace

bool windowVisible(WindowId window) { return IsWindowVisible(toHwnd(window)) != FALSE; }

bool windowMinimised(WindowId window) { return IsIconic(toHwnd(window)) != FALSE; }

void restoreMinimised(WindowId window) { OpenIcon(toHwnd(window)); }

void showNotTopmost(WindowId window) {
    // The zeros are not a position or size: the two SWP_NO flags make Windows ignore them.
    SetWindowPos(toHwnd(window), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void raiseToTop(WindowId window) { SetWindowPos(toHwnd(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

}  // namespace duskpane::platform
