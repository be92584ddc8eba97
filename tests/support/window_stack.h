#pragma once
// The stack of top-level windows as the window manager keeps it: which lie on
// which, and a description of it for failure messages, since a wrong order is
// far easier to read from a list than from two handles.
#include <windows.h>

#include <string>
#include <vector>

namespace duskpane::test_support {

// Top-level windows from the top of the z-order down, hidden ones included.
std::vector<HWND> zOrder();
// Position in zOrder(); -1 when absent.
int zOrderIndex(HWND window);
// Visible top-level windows, the frontmost first.
std::vector<HWND> visibleWindowsFrontToBack();
// The next visible top-level window beneath `window`; nullptr if none.
HWND visibleWindowBelow(HWND window);
// True when `upper` is met before `lower` going down from the top.
bool isAbove(HWND upper, HWND lower);

// Top-level windows of a process, visible or not.
std::vector<HWND> topLevelWindowsOf(DWORD processId);
std::string windowTitle(HWND window);
std::string windowClass(HWND window);
RECT windowRectOf(HWND window);

// The visible windows from the front down to and including `last`, one line
// each: handle, process, owner, rectangle, topmost, "title [class]".
std::string describeWindowsDownTo(HWND last);

}  // namespace duskpane::test_support
