#pragma once
// What the Wine tests of the mask windows need around them: stand-in windows
// that play the user's windows below the masks, a message pump with a
// deadline, the mouse, the screen's pixels and the z-order.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace duskpane::testing_win {

// Dispatches this thread's messages until `condition` holds or the time is up.
bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs);
void pumpFor(DWORD milliseconds);

// A plain, opaque, non-topmost pop-up in one colour that counts the left clicks it gets.
class StandInWindow {
public:
    StandInWindow(const RECT& rect, COLORREF colour, DWORD exStyle = 0);
    ~StandInWindow();
    StandInWindow(const StandInWindow&) = delete;
    StandInWindow& operator=(const StandInWindow&) = delete;

    HWND handle() const { return window_; }
    int clicks() const;

private:
    HWND window_ = nullptr;
};

// A left click at a screen point through SendInput, as the user's mouse would.
void clickAt(int x, int y);

// The colour the screen shows at a point (with a compositor: the blended colour).
COLORREF screenPixel(int x, int y);
// Waits until the pixel is within `tolerance` of `expected` in every channel; returns the last value read.
COLORREF awaitScreenPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs);
std::string colourText(COLORREF colour);
// How many pixels of an area change between two looks `apartMs` apart.
int changedPixelsOver(const RECT& area, DWORD apartMs);

// Top-level windows from the top of the z-order down.
std::vector<HWND> zOrder();
// Position in zOrder(); -1 when absent.
int zOrderIndex(HWND window);

// Saves the whole screen as <name>.png in $DUSKPANE_SCREENSHOT_DIR when it is set.
void saveScreen(const std::string& name);

}  // namespace duskpane::testing_win
