/*
 * Measures, moves, destroys and times windows by id; only windowRect and windowExists let the
 * caller see a failure.
 */
#include <windows.h>

#include "platform/window.h"

namespace duskpane::platform {

namespace {
HWND toHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
}  // namespace

ScreenRect windowRect(WindowId window) {
    RECT rect{};
    if (!GetWindowRect(toHwnd(window), &rect)) return ScreenRect{};
    // RECT holds edges, so left 100 and right 900 give a width of 800.
    return ScreenRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void moveWindow(WindowId window, int left, int top, int width, int height) {
    MoveWindow(toHwnd(window), left, top, width, height, TRUE);
}

void destroyWindow(WindowId window) { DestroyWindow(toHwnd(window)); }

bool windowExists(WindowId window) { return IsWindow(toHwnd(window)) != FALSE; }

void setWindowTimer(WindowId window, unsigned timerId, unsigned periodMs) {
    // SetTimer would raise a period of 0 to its minimum instead of stopping the timer.
    if (periodMs == 0) {
        KillTimer(toHwnd(window), timerId);
    } else {
        // Without a timer procedure, ticks arrive as WM_TIMER messages.
        SetTimer(toHwnd(window), timerId, periodMs, nullptr);
    }
}

}  // namespace duskpane::platform
