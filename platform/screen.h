#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace duskpane::platform {

// A display monitor in the coordinates the system reports (a screen left of
// or above the primary lies at negative ones), unscaled.
struct Monitor {
    ScreenRect rect{};
    bool primary = false;
    bool operator==(const Monitor&) const = default;
};

// EnumDisplayMonitors with GetMonitorInfoA's rcMonitor and primary flag, in
// the system's order.
std::vector<Monitor> monitors();
// MonitorFromWindow(MONITOR_DEFAULTTONEAREST)'s rcMonitor: the screen that
// holds the largest share of the window, or the nearest one.
ScreenRect monitorOfWindow(WindowId window);
// FindWindowA with both texts passed as given, so an empty title asks for a
// window whose title is empty rather than for any title; 0 when none.
WindowId findWindow(const std::string& className, const std::string& title);
// FindWindowExA over the top-level windows: every one of the class, whatever its title.
std::vector<WindowId> findWindowsOfClass(const std::string& className);

}  // namespace duskpane::platform
