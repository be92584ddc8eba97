#pragma once
// State of the fake top-level windows: their order, top first, with owner,
// process and show state; their rectangles, class names and titles; the
// foreground, desktop and shell windows; the host window's running timers.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/types.h"

namespace duskpane::fake {

struct FakeTopWindow {
    WindowId id = 0;
    std::uint32_t processId = 0;
    WindowId rootOwner = 0;  // 0: the window is its own root owner
    bool visible = true;
    bool minimised = false;
    bool topmost = false;
};

struct TopLevelWindowsFake {
    // Top of the Z order first. The stacking calls reorder the windows listed
    // here; topmost ones stay above the rest.
    std::vector<FakeTopWindow> windows;
    ScreenRect hostWindowRect{910, 490, 100, 100};
    std::map<WindowId, ScreenRect> windowRects;  // of other windows; unknown ones fail (all zero)
    std::map<WindowId, std::string> classNames;
    std::map<WindowId, std::string> titles;
    // Runs inside a title read, as the events that arrive while another
    // process answers are handled inside it.
    std::function<void(WindowId)> duringTitleRead;
    // Runs inside a raise of the window given, as under Wine the events that
    // arrive while the window's own thread carries the raise out are handled inside it.
    std::function<void(WindowId)> duringRaise;
    // Windows the system refuses to move: raising them fails, and so does
    // placing another window directly beneath them (a program with higher rights).
    std::set<WindowId> refusedRaises;
    std::set<WindowId> refusedPlacementsBeneath;

    WindowId foreground = 0;
    WindowId desktop = 0x10;
    WindowId shell = 0x14;

    // Runs after destroyWindow is recorded, as the window's own handlers would.
    std::function<void(WindowId)> windowDestroyed;
    // The host window's timers that run: id -> period in milliseconds.
    std::map<unsigned, unsigned> runningTimers;
};

TopLevelWindowsFake& topLevelWindowsFake();
void resetTopLevelWindowsFake();

}  // namespace duskpane::fake
