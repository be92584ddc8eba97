/*
 * Answers the screen queries from a ScreenFake that a test fills in beforehand, and records each
 * query with its arguments. What is not found there gets a fallback: the first monitor's rectangle
 * for a window, an empty list or 0 for a search.
 */
#include "tests/unit/fake/screen_fake.h"

#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

ScreenFake& screenFake() { return lastingState<ScreenFake>(); }
void resetScreenFake() { screenFake() = ScreenFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::record;
using fake::screenFake;

std::vector<Monitor> monitors() {
    record("monitors");
    return screenFake().monitors;
}

ScreenRect monitorOfWindow(WindowId window) {
    record("monitorOfWindow " + std::to_string(window));
    const auto& screens = screenFake();
    const auto found = screens.windowMonitors.find(window);
    if (found != screens.windowMonitors.end()) return found->second;
    // The all-zero rectangle covers a test that has emptied the monitor list, where front() would
    // be undefined.
    return screens.monitors.empty() ? ScreenRect{} : screens.monitors.front().rect;
}

std::vector<WindowId> findWindowsOfClass(const std::string& className) {
    record("findWindowsOfClass " + className);
    const auto found = screenFake().windowsByClass.find(className);
    return found == screenFake().windowsByClass.end() ? std::vector<WindowId>{} : found->second;
}

WindowId findWindow(const std::string& className, const std::string& title) {
    record("findWindow " + className + "|" + title);
    const auto& windows = screenFake().windowsByClassAndTitle;
    const auto found = windows.find({className, title});
    return found == windows.end() ? 0 : found->second;
}

}  // namespace duskpane::platform
