#pragma once
// The program's mask windows, found among its windows by who owns them, and
// the rectangles they take.
#include <windows.h>

namespace duskpane::e2e {

// The backdrop is owned by the host, the overlay by the backdrop.
struct MaskWindows {
    HWND backdrop = nullptr;
    HWND overlay = nullptr;
};
MaskWindows maskWindowsOf(DWORD processId, HWND host);

bool sameRect(const RECT& rect, int left, int top, int width, int height);

}  // namespace duskpane::e2e
