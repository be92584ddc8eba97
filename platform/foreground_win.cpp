/*
 * Hands out the system's window handles as WindowId values, with a null handle becoming 0.
 */
#include <windows.h>

#include "platform/foreground.h"

namespace duskpane::platform {

WindowId foregroundWindow() { return reinterpret_cast<WindowId>(GetForegroundWindow()); }
WindowId desktopWindow() { return reinterpret_cast<WindowId>(GetDesktopWindow()); }
WindowId shellWindow() { return reinterpret_cast<WindowId>(GetShellWindow()); }

}  // namespace duskpane::platform
