#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <memory>

#include "platform/gdiplus_api.h"
#include "platform/global_memory_stream.h"
#include "platform/layered_surface.h"
#include "platform/scoped_handles.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

// The picture and the memory GDI+ decodes it from; disposed before the memory goes.
struct DecodedPicture {
    gdiplus::Image* image = nullptr;
    GlobalMemoryStream memory;

    ~DecodedPicture() {
        if (image) gdiplus::disposeImage(image);
    }
};

DecodedPicture* asPicture(PictureId picture) { return reinterpret_cast<DecodedPicture*>(picture); }

constexpr UINT_PTR backPictureSubclassId = 1;

// Holds the window's back picture as its reference data and releases it with
// the window, so that re-created windows leave nothing behind.
LRESULT CALLBACK backPictureKeeper(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR picture) {
    if (message == WM_NCDESTROY) {
        RemovePropA(window, backImageProperty);
        delete reinterpret_cast<DecodedPicture*>(picture);
        RemoveWindowSubclass(window, backPictureKeeper, id);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void CALLBACK blinkTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    // The caret it would blink belongs to skinned edit fields drawn on the
    // surface; this program draws none, so every tick has nothing to do.
}

// Draws the picture at its own size into a 32-bit DIB section and hands that
// to the window manager, which keeps it; the window paints nothing itself.
void presentLayered(HWND window, gdiplus::Image* picture) {
    if (!IsWindow(window) || !picture) return;
    RECT rect{};
    GetWindowRect(window, &rect);
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const ScopedWindowDc windowDc = wholeWindowDc(window);
    const ScopedMemoryDc memoryDc = memoryDcLike(windowDc.get());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width * height * 4);
    void* bits = nullptr;
    ScopedGdiObject<HBITMAP> dib(CreateDIBSection(memoryDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const ScopedSelection selection = selectInto(memoryDc.get(), dib.get());
    {
        // Deleted before the update, so that all its drawing is in the DIB.
        gdiplus::ScopedGraphics graphics;
        gdiplus::createFromHdc(memoryDc.get(), graphics.out());
        UINT pictureWidth = 0;
        UINT pictureHeight = 0;
        gdiplus::getImageWidth(picture, &pictureWidth);
        gdiplus::getImageHeight(picture, &pictureHeight);
        gdiplus::drawImageRect(graphics.get(), picture, 0, 0, static_cast<float>(pictureWidth),
                               static_cast<float>(pictureHeight));
    }
    SIZE size{width, height};
    POINT source{0, 0};
    // The picture's own alpha decides what shows through; nothing is added.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, windowDc.get(), nullptr, &size, memoryDc.get(), &source, 0, &blend, ULW_ALPHA);
}

}  // namespace

std::uintptr_t windowProperty(WindowId window, const std::string& name) {
    return reinterpret_cast<std::uintptr_t>(GetPropA(toHwnd(window), name.c_str()));
}

void setWindowProperty(WindowId window, const std::string& name, std::uintptr_t value) {
    SetPropA(toHwnd(window), name.c_str(), reinterpret_cast<HANDLE>(value));
}

void setExtendedStyle(WindowId window, std::uint32_t style) {
    SetWindowLongA(toHwnd(window), GWL_EXSTYLE, static_cast<LONG>(style));
}

void createCaret(WindowId window, int width, int height) { CreateCaret(toHwnd(window), nullptr, width, height); }

void startBlinkTimer(WindowId window, unsigned timerId, unsigned periodMs) {
    SetTimer(toHwnd(window), timerId, periodMs, blinkTimerProc);
}

PictureId decodePicture(const std::string& bytes) {
    auto picture = std::make_unique<DecodedPicture>();
    if (!picture->memory.openFromBytes(bytes, GMEM_FIXED)) return 0;
    if (gdiplus::loadImageFromStream(picture->memory.stream(), &picture->image) != gdiplus::ok) {
        picture->image = nullptr;
        return 0;
    }
    return reinterpret_cast<PictureId>(picture.release());
}

void selectActiveFrame(PictureId picture, const Guid& dimension, unsigned frame) {
    GUID guid;
    static_assert(sizeof guid == sizeof dimension.bytes);
    std::memcpy(&guid, dimension.bytes.data(), sizeof guid);
    gdiplus::imageSelectActiveFrame(asPicture(picture)->image, &guid, frame);
}

void releasePicture(PictureId picture) { delete asPicture(picture); }

void setBackPicture(WindowId window, PictureId picture) {
    const HWND hwnd = toHwnd(window);
    DWORD_PTR previous = 0;
    if (GetWindowSubclass(hwnd, backPictureKeeper, backPictureSubclassId, &previous)) {
        delete reinterpret_cast<DecodedPicture*>(previous);
    }
    if (!SetWindowSubclass(hwnd, backPictureKeeper, backPictureSubclassId, static_cast<DWORD_PTR>(picture))) {
        // Only a window of this thread can be subclassed; one that cannot keep
        // the picture gets none rather than one that nobody releases.
        RemovePropA(hwnd, backImageProperty);
        delete asPicture(picture);
        return;
    }
    SetPropA(hwnd, backImageProperty, asPicture(picture)->image);
}

void composeAndPresent(WindowId window) {
    const HWND hwnd = toHwnd(window);
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    gdiplus::ScopedImage composite;
    gdiplus::createBitmapFromScan0(rect.right - rect.left, rect.bottom - rect.top, 0, gdiplus::pixelFormat32bppArgb,
                                   nullptr, composite.out());
    if (!composite.get()) return;
    {
        gdiplus::ScopedGraphics graphics;
        gdiplus::getImageGraphicsContext(composite.get(), graphics.out());
        if (auto* back = reinterpret_cast<gdiplus::Image*>(GetPropA(hwnd, backImageProperty))) {
            // Stretched over the whole window whatever its own size and aspect
            // ratio, with GDI+'s default drawing settings.
            float width = 0;
            float height = 0;
            gdiplus::getImageDimension(composite.get(), &width, &height);
            gdiplus::drawImageRect(graphics.get(), back, 0, 0, width, height);
        }
    }
    presentLayered(hwnd, composite.get());
}

}  // namespace duskpane::platform
