#include <windows.h>

#include "platform/window_stacking.h"

namespace duskpane::platform {

namespace {
HWND toHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
constexpr UINT keepPlaceAndActivation = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;

bool isTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Some window managers (Wine's among them) turn an owned pop-up topmost along
// with its owner but then keep it where it is when it is made not topmost
// while its owner lies directly beneath it, so it would stay above every
// window. Moving the owner away for a moment lets the pop-up go to the top
// of the ordinary windows; the owner then goes back directly beneath it.
// This cannot hang on what lies beneath the pop-up afterwards: on a busy
// machine Wine slips its hidden IME window in between during the refused
// call, and the pop-up was left topmost over the window in front.
void dropTopmostAboveOwner(HWND window) {
    HWND owner = GetWindow(window, GW_OWNER);
    if (!owner) return;
    SetWindowPos(owner, HWND_BOTTOM, 0, 0, 0, 0, keepPlaceAndActivation);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keepPlaceAndActivation);
    SetWindowPos(owner, window, 0, 0, 0, 0, keepPlaceAndActivation);
}

}  // namespace

void setTopmost(WindowId window, bool topmost) {
    HWND hwnd = toHwnd(window);
    SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, keepPlaceAndActivation);
    if (!topmost && isTopmost(hwnd)) dropTopmostAboveOwner(hwnd);
}

void raiseWithoutActivating(WindowId window) {
    SetWindowPos(toHwnd(window), HWND_TOP, 0, 0, 0, 0, keepPlaceAndActivation);
}

void raiseWithoutActivatingOrWaiting(WindowId window) {
    SetWindowPos(toHwnd(window), HWND_TOP, 0, 0, 0, 0, keepPlaceAndActivation | SWP_ASYNCWINDOWPOS);
}

void flashCaption(WindowId window) { FlashWindow(toHwnd(window), TRUE); }

}  // namespace duskpane::platform
