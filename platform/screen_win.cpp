/*
 * Looks up monitors and top-level windows and converts the answers to the platform's own types;
 * monitors() passes its local list to the addMonitor callback, which fills it before
 * EnumDisplayMonitors returns.
 */
#include <windows.h>

#include "platform/screen.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

ScreenRect fromRect(const RECT& rect) {
    // A RECT's right and bottom edges lie just outside it, so a plain difference is the size: left
    // -1920 and right 0 give a width of 1920.
    return ScreenRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoA(monitor, &info)) {
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
            Monitor{fromRect(info.rcMonitor), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    // TRUE keeps the enumeration going, so a monitor that cannot be queried is left out without
    // losing those after it.
    return TRUE;
}

}  // namespace

std::vector<Monitor> monitors() {
    std::vector<Monitor> list;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&list));
    return list;
}

ScreenRect monitorOfWindow(WindowId window) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoA(MonitorFromWindow(toHwnd(window), MONITOR_DEFAULTTONEAREST), &info)) return ScreenRect{};
    return fromRect(info.rcMonitor);
}

WindowId findWindow(const std::string& className, const std::string& title) {
    return toWindowId(FindWindowA(className.c_str(), title.c_str()));
}

std::vector<WindowId> findWindowsOfClass(const std::string& className) {
    std::vector<WindowId> found;
    HWND window = nullptr;
    // Each hit is where the next search starts; null begins at the top.
    while ((window = FindWindowExA(nullptr, window, className.c_str(), nullptr)) != nullptr) {
        found.push_back(toWindowId(window));
    }
    return found;
}

}  // namespace duskpane::platform
