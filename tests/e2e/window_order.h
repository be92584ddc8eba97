#pragma once
// What a user sees of the windows: which lie on which, where, and the colour
// of the screen at a point.
#include <windows.h>

#include <string>
#include <vector>

namespace duskpane::e2e {

// Visible top-level windows, the frontmost first.
std::vector<HWND> visibleWindowsFrontToBack();
// The next visible top-level window beneath `window`; nullptr if none.
HWND visibleWindowBelow(HWND window);
bool isAbove(HWND upper, HWND lower);
// The visible windows from the front down to and including `last`, as
// "title [class]" lines, for failure messages.
std::string describeWindowsDownTo(HWND last);

// The program's mask windows: the backdrop is owned by the host, the overlay by the backdrop.
struct MaskWindows {
    HWND backdrop = nullptr;
    HWND overlay = nullptr;
};
MaskWindows maskWindowsOf(DWORD processId, HWND host);

RECT windowRectOf(HWND window);
bool sameRect(const RECT& rect, int left, int top, int width, int height);
COLORREF screenPixel(int x, int y);
std::string colourText(COLORREF colour);

}  // namespace duskpane::e2e
