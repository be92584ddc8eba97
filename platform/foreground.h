#pragma once
#include "platform/types.h"

namespace duskpane::platform {

// GetForegroundWindow; 0 when no window is in front.
WindowId foregroundWindow();
// GetDesktopWindow.
WindowId desktopWindow();
// GetShellWindow; 0 when no shell runs.
WindowId shellWindow();

}  // namespace duskpane::platform
