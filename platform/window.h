#pragma once
#include "platform/types.h"

namespace duskpane::platform {

// GetWindowRect as left, top, width, height; all zero when the call fails.
ScreenRect windowRect(WindowId window);
void moveWindow(WindowId window, int left, int top, int width, int height);
void destroyWindow(WindowId window);
bool windowExists(WindowId window);
// SetTimer on the window under `timerId`; a period of 0 stops that timer.
void setWindowTimer(WindowId window, unsigned timerId, unsigned periodMs);

}  // namespace duskpane::platform
