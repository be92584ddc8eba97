/*
 * Reads the screen into memory and compares what it finds. A capture is copied from the screen
 * into a DIB section and from there into a vector that the result owns, so no GDI object outlives
 * the call. The change count takes two such captures of one area, pumps messages between them and
 * hands both to the pixel comparison.
 */
#include "tests/support/screen_pixels.h"

#include <algorithm>
#include <cstdio>

#include "tests/support/message_pump.h"

namespace duskpane::test_support {

RECT primaryScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// A top-down 32-bit DIB, so that rows come out in screen order; CAPTUREBLT
// takes layered windows in as they are shown.
ScreenCapture captureScreen(const RECT& area) {
    ScreenCapture capture;
    capture.area = area;
    const int width = capture.width(), height = capture.height();
    // Sized and zeroed before any GDI call, so a failed DIB still leaves a full-sized capture for
    // at() to index.
    capture.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    if (HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0)) {
        HGDIOBJ previous = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
        // GDI may batch the blit; its drawing must be finished before the bits are read directly.
        GdiFlush();
        std::copy_n(static_cast<const std::uint32_t*>(bits), capture.pixels.size(), capture.pixels.begin());
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(memory, previous);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return capture;
}

COLORREF screenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

std::string colourText(COLORREF colour) {
    char text[48];
    std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

int differingPixels(const std::vector<std::uint32_t>& first, const std::vector<std::uint32_t>& second) {
    int count = 0;
    // The mask drops the unused top byte: 0xFF102030 against 0x00102030 leaves 0xFF000000, which
    // counts as equal. If the lengths differ, the surplus of the longer one is ignored.
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) count += ((first[i] ^ second[i]) & 0xFFFFFF) != 0;
    return count;
}

int changedPixelsOver(const RECT& area, DWORD apartMs) {
    const ScreenCapture first = captureScreen(area);
    pumpMessagesFor(apartMs);
    return differingPixels(first.pixels, captureScreen(area).pixels);
}

}  // namespace duskpane::test_support
