#pragma once
#include "platform/types.h"

namespace duskpane::platform {

// IsWindowVisible.
bool windowVisible(WindowId window);
// IsIconic.
bool windowMinimised(WindowId window);
// OpenIcon: restores a minimised window.
void restoreMinimised(WindowId window);
// SetWindowPos(HWND_NOTOPMOST, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW):
// shows a hidden window without making it topmost.
void showNotTopmost(WindowId window);
// SetWindowPos(HWND_TOP, SWP_NOMOVE | SWP_NOSIZE): top of the Z order, activated.
void raiseToTop(WindowId window);

}  // namespace duskpane::platform
