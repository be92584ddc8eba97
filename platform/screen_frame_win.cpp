#include <windows.h>

#include "platform/screen_frame.h"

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

}  // namespace duskpane::platform
