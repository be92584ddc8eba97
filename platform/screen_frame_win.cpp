#include <windows.h>

#include "platform/screen_frame.h"

#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {
HDC toHdc(std::uintptr_t dc) { return reinterpret_cast<HDC>(dc); }
}  // namespace

XorScreenPen::XorScreenPen(std::int32_t penWidth, std::uint32_t colour) {
    HDC dc = GetWindowDC(GetDesktopWindow());
    if (!dc) return;
    dc_ = reinterpret_cast<std::uintptr_t>(dc);
    oldMixMode_ = SetROP2(dc, R2_NOTXORPEN);
    HPEN pen = CreatePen(PS_SOLID, penWidth, colour);
    pen_ = reinterpret_cast<std::uintptr_t>(pen);
    if (pen) oldPen_ = reinterpret_cast<std::uintptr_t>(SelectObject(dc, pen));
}

XorScreenPen::~XorScreenPen() {
    if (!dc_) return;
    HDC dc = toHdc(dc_);
    if (oldMixMode_) SetROP2(dc, oldMixMode_);
    if (oldPen_) SelectObject(dc, reinterpret_cast<HGDIOBJ>(oldPen_));
    if (pen_) DeleteObject(reinterpret_cast<HGDIOBJ>(pen_));
    ReleaseDC(GetDesktopWindow(), dc);
}

void XorScreenPen::drawRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (dc_) Rectangle(toHdc(dc_), left, top, right, bottom);
}

void XorScreenPen::repaintFrame(WindowId window, std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom, std::int32_t width) {
    if (!dc_) return;
    // Drawing may be held back in a batch, or on its way to a display server
    // on another connection than the windows' own: reading a pixel back waits
    // for all of it, so no window can paint before the frame has landed.
    GdiFlush();
    GetPixel(toHdc(dc_), left, top);
    // No RDW_UPDATENOW: the windows belong to other programs, and one that
    // hangs must not hang the focus switch.
    constexpr UINT repaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
    // The window itself is asked by name: under Wine a request through the
    // desktop can miss a window that has only just been raised.
    RedrawWindow(toHwnd(window), nullptr, nullptr, repaint);
    HRGN outline = CreateRectRgn(left - width, top - width, right + width, bottom + width);
    HRGN inside = CreateRectRgn(left + width, top + width, right - width, bottom - width);
    if (outline && inside && CombineRgn(outline, outline, inside, RGN_DIFF) != ERROR) {
        RedrawWindow(GetDesktopWindow(), nullptr, outline, repaint);
    }
    if (inside) DeleteObject(inside);
    if (outline) DeleteObject(outline);
}

}  // namespace duskpane::platform
