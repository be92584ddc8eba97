#pragma once
#include "platform/types.h"

namespace duskpane::platform {

// SetWindowPos to HWND_TOPMOST or HWND_NOTOPMOST without moving, sizing or activating.
void setTopmost(WindowId window, bool topmost);
// SetWindowPos to HWND_TOP without moving, sizing or activating.
void raiseWithoutActivating(WindowId window);
// The same, asked of the window's own thread without waiting for it.
void raiseWithoutActivatingOrWaiting(WindowId window);
// FlashWindow(window, TRUE): caption and taskbar button change their look once.
void flashCaption(WindowId window);

}  // namespace duskpane::platform
