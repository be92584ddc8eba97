#pragma once
// Top-level windows: their place, names, owners, visibility, stacking and the
// window in front. Each function is the one call it names, with no decisions of its own.
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

// GetWindowRect as left, top, width, height; all zero when the call fails.
ScreenRect windowRect(WindowId window);
void moveWindow(WindowId window, int left, int top, int width, int height);
void destroyWindow(WindowId window);
bool windowExists(WindowId window);
// SetTimer on the window under `timerId`; a period of 0 stops that timer.
void setWindowTimer(WindowId window, unsigned timerId, unsigned periodMs);

// GetClassNameA into a 50-byte buffer: longer names come back cut to 49 bytes.
std::string windowClassOf(WindowId window);
// GetWindowTextA into a buffer of the reported length plus one.
std::string windowTitleOf(WindowId window);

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

// FindWindowExA(no parent, after, any class, any title): the next top-level
// window below `after` in Z order; 0 after the last one, and the topmost
// window again when `after` is 0.
WindowId nextTopLevelWindow(WindowId after);
// GetWindowThreadProcessId; 0 for a window that is gone.
std::uint32_t windowProcessId(WindowId window);
// GetAncestor(GA_ROOTOWNER): the end of the window's chain of parents and
// owners; 0 for a window that is gone.
WindowId rootOwnerWindow(WindowId window);

// SetWindowPos to HWND_TOPMOST or HWND_NOTOPMOST without moving, sizing or activating.
void setTopmost(WindowId window, bool topmost);
// SetWindowPos to HWND_TOP without moving, sizing or activating; false when
// refused, as for the window of a program running with higher rights.
bool raiseWithoutActivating(WindowId window);
// SetWindowPos of `window` to directly beneath `above`, without moving,
// sizing or activating; false when refused.
bool placeBeneath(WindowId window, WindowId above);
// The same, asked of the window's own thread without waiting for it.
void raiseWithoutActivatingOrWaiting(WindowId window);
// FlashWindow(window, TRUE): caption and taskbar button change their look once.
void flashCaption(WindowId window);

// GetForegroundWindow; 0 when no window is in front.
WindowId foregroundWindow();
// GetDesktopWindow.
WindowId desktopWindow();
// GetShellWindow; 0 when no shell runs.
WindowId shellWindow();

}  // namespace duskpane::platform
