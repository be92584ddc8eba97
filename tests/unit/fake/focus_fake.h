#pragma once
// The windows the focus code sees in the native build: what the screen
// measures, which windows the searches find, and class names and titles.
// Roots, process ids and the process snapshot are the instance guard fake's.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "platform/types.h"

namespace duskpane::fake {

struct FocusFake {
    std::vector<platform::Monitor> monitors{{{0, 0, 1920, 1080}, true}};
    // The screen each window lies on; any other lies on the first monitor.
    std::map<WindowId, ScreenRect> windowMonitors;
    std::map<std::pair<std::string, std::string>, WindowId> windowsByClassAndTitle;
    // What a search over the top-level windows by class alone finds.
    std::map<std::string, std::vector<WindowId>> windowsByClass;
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
};

// The stacking calls reorder the instance guard fake's top-level windows,
// top first, where the window is listed there: topmost ones stay above the rest.

FocusFake& focusFake();
void resetFocusFake();

}  // namespace duskpane::fake
