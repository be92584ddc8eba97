#include <windows.h>

#include "platform/window_stacking.h"

namespace duskpane::platform {

namespace {
HWND toHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
constexpr UINT keepPlaceAndActivation = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
}  // namespace

void setTopmost(WindowId window, bool topmost) {
    SetWindowPos(toHwnd(window), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, keepPlaceAndActivation);
}

void raiseWithoutActivating(WindowId window) {
    SetWindowPos(toHwnd(window), HWND_TOP, 0, 0, 0, 0, keepPlaceAndActivation);
}

void flashCaption(WindowId window) { FlashWindow(toHwnd(window), TRUE); }

}  // namespace duskpane::platform
