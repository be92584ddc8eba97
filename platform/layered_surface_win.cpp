/*
 * Makes the pixel surface of a layered window and passes it to the window manager, beside small
 * helpers for window properties and the extended style. A caller gets the surface and its pixel
 * address from createSurface, draws into that memory, presents it and finally releases it. The
 * window needs WS_EX_LAYERED in its extended style before a picture can be presented.
 */
#include <windows.h>

#include "platform/layered_surface.h"
#include "platform/scoped_handles.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

std::uintptr_t windowProperty(WindowId window, const std::string& name) {
    return reinterpret_cast<std::uintptr_t>(GetPropA(toHwnd(window), name.c_str()));
}

void setWindowProperty(WindowId window, const std::string& name, std::uintptr_t value) {
    SetPropA(toHwnd(window), name.c_str(), reinterpret_cast<HANDLE>(value));
}

void setExtendedStyle(WindowId window, std::uint32_t style) {
    SetWindowLongA(toHwnd(window), GWL_EXSTYLE, static_cast<LONG>(style));
}

SurfaceId createSurface(PixelSize size, std::uint8_t*& firstPixel) {
    firstPixel = nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(size.width);
    info.bmiHeader.biHeight = -static_cast<LONG>(size.height);  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // A DIB section starts zeroed: transparent wherever nothing is drawn.
    HBITMAP surface = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!surface) return 0;
    firstPixel = static_cast<std::uint8_t*>(bits);
    return reinterpret_cast<SurfaceId>(surface);
}

void releaseSurface(SurfaceId surface) {
    // The pixel memory belongs to the DIB section, so the address createSurface gave out is dead
    // after this.
    if (surface) DeleteObject(reinterpret_cast<HBITMAP>(surface));
}

void presentSurface(WindowId window, SurfaceId surface, PixelSize size, std::uint8_t constantAlpha) {
    const HWND hwnd = toHwnd(window);
    if (!IsWindow(hwnd) || !surface) return;
    const ScopedWindowDc windowDc = wholeWindowDc(hwnd);
    const ScopedMemoryDc memoryDc = memoryDcLike(windowDc.get());
    // Declared after the two DCs, so its destructor runs before theirs, while the DC it selected
    // into still exists.
    const ScopedSelection selection = selectInto(memoryDc.get(), reinterpret_cast<HBITMAP>(surface));
    SIZE extent{static_cast<LONG>(size.width), static_cast<LONG>(size.height)};
    POINT source{0, 0};
    // The picture's own alpha decides what shows through, scaled as a whole
    // by the constant alpha while the masks fade.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
    // The null position leaves the window where it is, while the extent sets its size to that of
    // the picture. With a constant alpha of 128, a pixel whose own alpha is 255 shows at about
    // half strength.
    UpdateLayeredWindow(hwnd, windowDc.get(), nullptr, &extent, memoryDc.get(), &source, 0, &blend, ULW_ALPHA);
}

}  // namespace duskpane::platform
