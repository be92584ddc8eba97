#pragma once
// State of the fake screen: the monitors, the screen each window lies on, and
// which windows the searches by class and title find.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "platform/types.h"

namespace duskpane::fake {

struct ScreenFake {
    std::vector<platform::Monitor> monitors{{{0, 0, 1920, 1080}, true}};
    // The screen each window lies on; any other lies on the first monitor.
    std::map<WindowId, ScreenRect> windowMonitors;
    std::map<std::pair<std::string, std::string>, WindowId> windowsByClassAndTitle;
    // What a search over the top-level windows by class alone finds.
    std::map<std::string, std::vector<WindowId>> windowsByClass;
};

ScreenFake& screenFake();
void resetScreenFake();

}  // namespace duskpane::fake
