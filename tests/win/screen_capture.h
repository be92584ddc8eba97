#pragma once
// Reads what the screen shows (through the compositor, when one runs) and
// saves it as PNG for people to look at.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdiplus_api.h"
#include "tests/win/picture_pixels.h"

namespace duskpane::testing_win {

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

inline ScreenCapture captureScreen(const RECT& area) {
    ScreenCapture capture;
    capture.area = area;
    const int width = capture.width(), height = capture.height();
    capture.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
    GdiFlush();
    std::copy_n(static_cast<const std::uint32_t*>(bits), capture.pixels.size(), capture.pixels.begin());
    SelectObject(memory, previous);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return capture;
}

// Saves the capture as <name>.png in $DUSKPANE_SCREENSHOT_DIR, when that is set.
inline void saveScreenshot(const ScreenCapture& capture, const std::string& name) {
    const char* folder = std::getenv("DUSKPANE_SCREENSHOT_DIR");
    if (!folder || !*folder) return;
    ArgbPicture picture{static_cast<std::uint32_t>(capture.width()), static_cast<std::uint32_t>(capture.height()), {}};
    for (std::uint32_t pixel : capture.pixels) picture.pixels.push_back(pixel | 0xFF000000u);
    const std::string png = encodeWithGdiplus(picture, pixelFormat32bppArgb, formats::png);
    // The folder is a Unix path; Wine maps the root of the Unix file system to Z:.
    std::string path = std::string(folder) + "/" + name + ".png";
    if (path[0] == '/') path = "Z:" + path;
    if (HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
        CloseHandle(file);
    }
}

}  // namespace duskpane::testing_win
