#pragma once
// Reading back what the screen shows. With the compositor of the test bed the
// screen DC holds the finished picture: video drawn through GL included.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/scoped_handles.h"

namespace duskpane::testing_win {

class ScopedMemoryDc {
public:
    explicit ScopedMemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~ScopedMemoryDc() {
        if (dc_) DeleteDC(dc_);
    }
    ScopedMemoryDc(const ScopedMemoryDc&) = delete;
    ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;

    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// 0x00RRGGBB per pixel, rows from the top.
using Pixels = std::vector<std::uint32_t>;

inline Pixels screenPixels(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    platform::ScopedWindowDc screen(nullptr);
    const ScopedMemoryDc memory(screen.get());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const platform::ScopedGdiObject<HBITMAP> bitmap(
        CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap.get() || !bits) return Pixels();
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY | CAPTUREBLT);
    SelectObject(memory.get(), previous);
    const auto* first = static_cast<const std::uint32_t*>(bits);
    Pixels pixels(first, first + width * height);
    for (auto& pixel : pixels) pixel &= 0x00FFFFFF;
    return pixels;
}

inline int differingPixels(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

// Clearly brighter than black: the sum of the channels above 48.
inline bool isLit(std::uint32_t pixel) { return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) > 48; }

inline int litPixels(const Pixels& pixels) {
    int count = 0;
    for (const auto pixel : pixels) count += isLit(pixel);
    return count;
}

}  // namespace duskpane::testing_win
