/*
 * Walks the desktop's top-level windows in Z-order and reads their owners, rectangles and pixels,
 * so that tests can compare what is on screen. The walks follow GW_HWNDNEXT downwards, from the
 * frontmost window or from a given one. Nothing is kept between calls, so two answers can differ
 * if windows move in between.
 */
#include "tests/e2e/window_order.h"

#include <cstdio>

#include "tests/e2e/program_under_test.h"

namespace duskpane::e2e {

std::vector<HWND> visibleWindowsFrontToBack() {
    std::vector<HWND> windows;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (IsWindowVisible(window)) windows.push_back(window);
    }
    return windows;
}

HWND visibleWindowBelow(HWND window) {
    for (HWND next = GetWindow(window, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
        if (IsWindowVisible(next)) return next;
    }
    return nullptr;
}

bool isAbove(HWND upper, HWND lower) {
    // Whichever of the two is met first from the front decides, hidden windows included; equal
    // handles give true if found.
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper) return true;
        if (window == lower) return false;
    }
    return false;
}

std::string describeWindowsDownTo(HWND last) {
    std::string text;
    // If `last` is not among the visible windows, the loop runs on and lists them all.
    for (HWND window : visibleWindowsFrontToBack()) {
        const RECT rect = windowRectOf(window);
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        char line[160];
        std::snprintf(line, sizeof line, "\n  %p pid %lu owner %p at %ld,%ld to %ld,%ld%s ", static_cast<void*>(window),
                      processId, static_cast<void*>(GetWindow(window, GW_OWNER)), rect.left, rect.top, rect.right,
                      rect.bottom, (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) ? " topmost" : "");
        text += line + windowTitle(window) + " [" + windowClass(window) + "]";
        if (window == last) break;
    }
    return text;
}

MaskWindows maskWindowsOf(DWORD processId, HWND host) {
    MaskWindows masks;
    for (HWND window : topLevelWindowsOf(processId)) {
        // An unowned window has a null owner, so without the `host` test a null host would match
        // it.
        if (GetWindow(window, GW_OWNER) == host && host) masks.backdrop = window;
    }
    // This needs its own pass, because the overlay may be listed before the backdrop that
    // identifies it.
    for (HWND window : topLevelWindowsOf(processId)) {
        if (masks.backdrop && GetWindow(window, GW_OWNER) == masks.backdrop) masks.overlay = window;
    }
    return masks;
}

RECT windowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool sameRect(const RECT& rect, int left, int top, int width, int height) {
    // The right and bottom edges are exclusive: left 10 and right 110 make a width of 100.
    return rect.left == left && rect.top == top && rect.right - rect.left == width && rect.bottom - rect.top == height;
}

COLORREF screenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

std::string colourText(COLORREF colour) {
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

}  // namespace duskpane::e2e
