#pragma once
// What the Wine tests of the mask windows need around them: stand-in windows
// that play the user's windows below the masks, the mouse, and a pixel of the
// screen awaited.
#include <windows.h>

namespace duskpane::testing_win {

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

// Waits until the pixel is within `tolerance` of `expected` in every channel; returns the last value read.
// Dispatches this thread's messages meanwhile.
COLORREF awaitScreenPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs);

}  // namespace duskpane::testing_win
