#pragma once
#include <cstdint>

#include "platform/types.h"

namespace duskpane::platform {

// GetTickCount: milliseconds since the system started, wrapping after 49.7 days.
std::uint32_t tickCountMs();
// FindWindowExA(no parent, after, any class, any title): the next top-level
// window below `after` in Z order; 0 after the last one, and the topmost
// window again when `after` is 0.
WindowId nextTopLevelWindow(WindowId after);
// GetWindowThreadProcessId; 0 for a window that is gone.
std::uint32_t windowProcessId(WindowId window);
// GetAncestor(GA_ROOTOWNER): the end of the window's chain of parents and
// owners; 0 for a window that is gone.
WindowId rootOwnerWindow(WindowId window);

}  // namespace duskpane::platform
