#include <windows.h>

#include "platform/screen_frame.h"

#include "platform/scoped_handles.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

// The mix mode a DC had before, set back at the end.
struct RestoreMixMode {
    HDC dc = nullptr;
    static bool holds(int mode) { return mode != 0; }
    void operator()(int mode) const { SetROP2(dc, mode); }
};

}  // namespace

// Members go in the order of acquiring: they are given back the other way
// round, the mix mode and the old pen before the pen is deleted and the DC released.
struct XorScreenPen::Held {
    ScopedWindowDc dc;
    ScopedGdiObject<HPEN> pen;
    ScopedSelection penSelection;
    UniqueResource<int, RestoreMixMode> mixMode;
};

XorScreenPen::XorScreenPen(std::int32_t penWidth, std::uint32_t colour) {
    ScopedWindowDc dc = wholeWindowDc(GetDesktopWindow());
    if (!dc.valid()) return;
    held_ = std::make_unique<Held>();
    Held& held = *held_;
    held.dc = std::move(dc);
    const HDC screen = held.dc.get();
    const int oldMixMode = SetROP2(screen, R2_NOTXORPEN);
    held.pen = ScopedGdiObject<HPEN>(CreatePen(PS_SOLID, penWidth, colour));
    held.penSelection = selectInto(screen, held.pen.get());
    held.mixMode = UniqueResource<int, RestoreMixMode>(oldMixMode, RestoreMixMode{screen});
}

XorScreenPen::~XorScreenPen() = default;

void XorScreenPen::drawRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (held_) Rectangle(held_->dc.get(), left, top, right, bottom);
}

void XorScreenPen::repaintFrame(WindowId window, std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom, std::int32_t width) {
    if (!held_) return;
    // Drawing may be held back in a batch, or on its way to a display server
    // on another connection than the windows' own: reading a pixel back waits
    // for all of it, so no window can paint before the frame has landed.
    GdiFlush();
    GetPixel(held_->dc.get(), left, top);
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
