#pragma once
// What the screen shows, read back as a user would see it: through the
// compositor when one runs, so a translucent mask reads as the blended colour.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace duskpane::test_support {

// A rectangle of the screen as 0x00RRGGBB values, row by row from the top.
struct ScreenCapture {
    RECT area{};
    std::vector<std::uint32_t> pixels;

    int width() const { return area.right - area.left; }
    int height() const { return area.bottom - area.top; }
    // At screen coordinates.
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y - area.top) * width() + (x - area.left)] & 0xFFFFFF;
    }
};

RECT primaryScreenRect();
// Every pixel 0 when the screen could not be read.
ScreenCapture captureScreen(const RECT& area);

// The colour the screen shows at a point; CLR_INVALID when it cannot be read.
COLORREF screenPixel(int x, int y);
// "rgb(r, g, b)", for failure messages.
std::string colourText(COLORREF colour);

// How many pixels differ in colour (the top byte left aside) between two
// captures of the same area.
int differingPixels(const std::vector<std::uint32_t>& first, const std::vector<std::uint32_t>& second);
// How many pixels of an area change between two looks `apartMs` apart; this
// thread's messages are dispatched in between, for windows of its own.
int changedPixelsOver(const RECT& area, DWORD apartMs);

}  // namespace duskpane::test_support
