#include "player/video_surface.h"

#include <utility>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace duskpane::player {

namespace {

const char surfaceClassName[] = "APlayerVideoSurface";

HINSTANCE thisLibrary() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

bool registerSurfaceClass(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSEXA surfaceClass{};
        surfaceClass.cbSize = sizeof surfaceClass;
        surfaceClass.lpfnWndProc = procedure;
        surfaceClass.hInstance = thisLibrary();
        surfaceClass.lpszClassName = surfaceClassName;
        return RegisterClassExA(&surfaceClass) != 0;
    }();
    return registered;
}

}  // namespace

VideoSurface::VideoSurface(HWND parent, const RECT& area, std::function<bool()> paintVideo)
    : size_{area.right - area.left, area.bottom - area.top}, paintVideo_(std::move(paintVideo)) {
    if (!registerSurfaceClass(&VideoSurface::windowProcedure)) return;
    window_ = CreateWindowExA(0, surfaceClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, area.left, area.top,
                              size_.cx, size_.cy, parent, nullptr, thisLibrary(), this);
}

VideoSurface::~VideoSurface() {
    if (window_) DestroyWindow(window_);
}

void VideoSurface::repaint() {
    if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void VideoSurface::moveInto(HWND parent, POINT at) {
    if (!window_) return;
    SetParent(window_, parent);
    // The size stays: under Wine 10 a playing video's window that changed
    // size showed no new frame afterwards.
    SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void VideoSurface::takeOut() {
    if (!window_) return;
    ShowWindow(window_, SW_HIDE);
    // A message-only window has no place on the screen and no parent to be
    // destroyed with; MFPlay keeps drawing into the same window once it has
    // a parent again.
    SetParent(window_, HWND_MESSAGE);
}

void VideoSurface::retire() {
    takeOut();
    paintVideo_ = [] { return false; };
}

namespace {

std::unique_ptr<VideoSurface>& retiredSurface() {
    static std::unique_ptr<VideoSurface> retired;
    return retired;
}

}  // namespace

void retireSurface(std::unique_ptr<VideoSurface> surface) {
    if (surface) surface->retire();
    retiredSurface() = std::move(surface);
}

void VideoSurface::paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    if (!paintVideo_()) FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(window_, &paint);
}

LRESULT CALLBACK VideoSurface::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* surface = static_cast<VideoSurface*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        surface->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(surface));
    }
    auto* surface = reinterpret_cast<VideoSurface*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCHITTEST:
            // The picture is part of the caller's window: clicks go where that
            // window sends them.
            return HTTRANSPARENT;
        case WM_ERASEBKGND:
            // Painting black first would flash between frames; WM_PAINT covers
            // whatever the video leaves.
            return 1;
        case WM_PAINT:
            if (surface) {
                surface->paint();
                return 0;
            }
            break;
        case WM_NCDESTROY:
            // Destroyed with its parent before the player was closed.
            if (surface) surface->window_ = nullptr;
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void unregisterSurfaceClass() {
    retiredSurface().reset();
    UnregisterClassA(surfaceClassName, thisLibrary());
}

}  // namespace duskpane::player
