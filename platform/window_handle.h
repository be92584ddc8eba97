#pragma once
// The one conversion between the program's window ids and Windows' handles;
// only platform code includes this.
#include <windows.h>

#include "platform/types.h"

namespace duskpane::platform {

inline HWND toHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
inline WindowId toWindowId(HWND window) { return reinterpret_cast<WindowId>(window); }

}  // namespace duskpane::platform
