#pragma once
// The program's mask windows, found among its windows by who owns them, and
// the rectangles they take.
#include <windows.h>

#include <vector>

namespace duskpane::e2e {

// The backdrop is owned by the host, the overlay by the backdrop.
struct MaskWindows {
    HWND backdrop = nullptr;
    HWND overlay = nullptr;
};
// The mask windows of each masked screen, in no particular order.
std::vector<MaskWindows> maskWindowsOfEveryScreen(DWORD processId, HWND host);
// Those of a program that masks one screen: the last found when there are several.
MaskWindows maskWindowsOf(DWORD processId, HWND host);

bool sameRect(const RECT& rect, int left, int top, int width, int height);

}  // namespace duskpane::e2e
