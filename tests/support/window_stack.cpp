/*
 * Reads the window manager's live list of top-level windows for tests: their order, visibility,
 * process, text and rectangle. The order queries walk down through GW_HWNDNEXT, and each call
 * walks afresh, so two results can differ when windows move in between. The description for
 * failure messages is put together from the visible walk and the small readers for rectangle,
 * title and class.
 */
#include "tests/support/window_stack.h"

#include <cstdio>

namespace duskpane::test_support {

namespace {

// Travels through EnumWindows as its LPARAM: the process to match goes in, the matching windows
// come out.
struct WindowSearch {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK collectWindowOfProcess(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId) search->found.push_back(window);
    // TRUE keeps the enumeration going; FALSE would end it at this window.
    return TRUE;
}

}  // namespace

std::vector<HWND> zOrder() {
    std::vector<HWND> windows;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        windows.push_back(window);
    }
    return windows;
}

int zOrderIndex(HWND window) {
    const std::vector<HWND> windows = zOrder();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i] == window) return static_cast<int>(i);
    }
    return -1;
}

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
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        // Whichever is met first decides, so an `upper` that is not in the stack gives false.
        if (window == upper) return true;
        if (window == lower) return false;
    }
    return false;
}

std::vector<HWND> topLevelWindowsOf(DWORD processId) {
    WindowSearch search{processId, {}};
    EnumWindows(collectWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string windowTitle(HWND window) {
    char title[512] = {};
    // The buffer starts zeroed, so a failed call yields an empty string; a title beyond 511
    // characters is cut.
    GetWindowTextA(window, title, sizeof title);
    return title;
}

std::string windowClass(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

RECT windowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

std::string describeWindowsDownTo(HWND last) {
    std::string text;
    for (HWND window : visibleWindowsFrontToBack()) {
        const RECT rect = windowRectOf(window);
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        char line[160];
        std::snprintf(line, sizeof line, "\n  %p pid %lu owner %p at %ld,%ld to %ld,%ld%s ", static_cast<void*>(window),
                      processId, static_cast<void*>(GetWindow(window, GW_OWNER)), rect.left, rect.top, rect.right,
                      rect.bottom, (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) ? " topmost" : "");
        // Title and class are added outside the fixed buffer, so a long title is not cut to its
        // 160 bytes.
        text += line + windowTitle(window) + " [" + windowClass(window) + "]";
        // Tested after the line is added, so `last` is included; a hidden `last` never matches and
        // all visible windows are listed.
        if (window == last) break;
    }
    return text;
}

}  // namespace duskpane::test_support
