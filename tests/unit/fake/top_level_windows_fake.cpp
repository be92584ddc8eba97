/*
 * Keeps a list of windows in place of the system's Z order and answers window queries from it and
 * from maps that a test fills. The stacking calls record themselves, then take the window out of
 * the list and put it back elsewhere, while moves and flashes are only recorded. Handlers set by a
 * test run inside a title read, a raise or a destroy, so that events can arrive in the middle of a
 * call.
 */
#include "tests/unit/fake/top_level_windows_fake.h"

#include <algorithm>

#include "platform/top_level_windows.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/mask_window_fake.h"

namespace duskpane::fake {

TopLevelWindowsFake& topLevelWindowsFake() { return lastingState<TopLevelWindowsFake>(); }
void resetTopLevelWindowsFake() { topLevelWindowsFake() = TopLevelWindowsFake{}; }

namespace {

// Searches with find, as operator[] would add an entry for an unknown window.
template <typename Value>
Value valueOr(const std::map<WindowId, Value>& values, WindowId window, Value otherwise) {
    const auto found = values.find(window);
    return found == values.end() ? otherwise : found->second;
}

// The pointer leads into the list itself, so it must not be kept across a stacking call, which
// erases and inserts there.
const FakeTopWindow* findListed(WindowId window) {
    const auto& windows = topLevelWindowsFake().windows;
    const auto found =
        std::find_if(windows.begin(), windows.end(), [&](const FakeTopWindow& w) { return w.id == window; });
    return found == windows.end() ? nullptr : &*found;
}

// Takes the window out of the order; false when it is not listed.
bool takeOut(WindowId window, FakeTopWindow& taken) {
    auto& windows = topLevelWindowsFake().windows;
    const auto found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.id == window; });
    if (found == windows.end()) return false;
    // Copied before the erase, which invalidates the iterator.
    taken = *found;
    windows.erase(found);
    return true;
}

// Where the top of the ordinary windows is: beneath the last topmost one.
std::size_t topOfOrdinaryWindows() {
    // Counts only the unbroken run of topmost windows at the front: flags on, on, off give 2, and
    // a list without topmost windows gives 0.
    const auto& windows = topLevelWindowsFake().windows;
    std::size_t at = 0;
    while (at < windows.size() && windows[at].topmost) ++at;
    return at;
}

// The window is taken out before its new place is counted, so its own old flag cannot shift the
// result. Switched on it goes to the very top; switched off it lands beneath the windows still
// topmost.
void stackTopmost(WindowId window, bool topmost) {
    FakeTopWindow taken;
    if (!takeOut(window, taken)) return;
    taken.topmost = topmost;
    auto& windows = topLevelWindowsFake().windows;
    windows.insert(windows.begin() + static_cast<std::ptrdiff_t>(topmost ? 0 : topOfOrdinaryWindows()), taken);
}

void stackOnTop(WindowId window) {
    FakeTopWindow taken;
    if (!takeOut(window, taken)) return;
    auto& windows = topLevelWindowsFake().windows;
    windows.insert(windows.begin() + static_cast<std::ptrdiff_t>(taken.topmost ? 0 : topOfOrdinaryWindows()), taken);
}

// A window to go beneath that is not listed sends this one to the bottom. The same happens when
// both are the same window, since it has just been taken out.
void stackBeneath(WindowId window, WindowId above) {
    FakeTopWindow taken;
    if (!takeOut(window, taken)) return;
    auto& windows = topLevelWindowsFake().windows;
    const auto found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.id == above; });
    windows.insert(found == windows.end() ? windows.end() : found + 1, taken);
}

}  // namespace

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::record;
using fake::topLevelWindowsFake;

ScreenRect windowRect(WindowId window) {
    record("windowRect");
    // Without the check for 0, a zero handle would get the host's rectangle while the fake host
    // window is 0 too.
    if (window != 0 && window == fake::hostWindowFake().window) return topLevelWindowsFake().hostWindowRect;
    return fake::valueOr(topLevelWindowsFake().windowRects, window, ScreenRect{});
}
void moveWindow(WindowId, int left, int top, int width, int height) {
    record("moveWindow " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) + "," +
           std::to_string(height));
}
void destroyWindow(WindowId window) {
    record("destroyWindow " + std::to_string(window));
    // Copied first: the handlers may replace it.
    auto destroyed = topLevelWindowsFake().windowDestroyed;
    if (destroyed) destroyed(window);
}
// A handle other than 0 counts as existing, even one missing from the list.
bool windowExists(WindowId window) { return window != 0; }
void setWindowTimer(WindowId, unsigned timerId, unsigned periodMs) {
    record("setWindowTimer " + std::to_string(timerId) + " " + std::to_string(periodMs));
    // A period of 0 stops the timer; another period starts it or replaces the one it ran with.
    // Timers are kept by id alone, whichever window is given.
    if (periodMs == 0) {
        topLevelWindowsFake().runningTimers.erase(timerId);
    } else {
        topLevelWindowsFake().runningTimers[timerId] = periodMs;
    }
}

std::string windowClassOf(WindowId window) {
    record("windowClassOf " + std::to_string(window));
    return fake::valueOr(topLevelWindowsFake().classNames, window, std::string());
}
std::string windowTitleOf(WindowId window) {
    record("windowTitleOf " + std::to_string(window));
    // Runs from a copy, so the handler may clear or replace itself. The title is looked up
    // afterwards and shows what the handler changed.
    if (auto during = topLevelWindowsFake().duringTitleRead) during(window);
    return fake::valueOr(topLevelWindowsFake().titles, window, std::string());
}

bool windowVisible(WindowId window) {
    const auto& masks = fake::maskWindowFake().windows;
    // Mask windows answer from their own fake first. A window known to neither is not visible.
    if (const auto mask = masks.find(window); mask != masks.end()) return mask->second.visible;
    const auto* found = fake::findListed(window);
    return found && found->visible;
}
bool windowMinimised(WindowId window) {
    const auto* found = fake::findListed(window);
    return found && found->minimised;
}
void restoreMinimised(WindowId window) { record("restoreMinimised " + std::to_string(window)); }
void showNotTopmost(WindowId window) { record("showNotTopmost " + std::to_string(window)); }
void raiseToTop(WindowId window) { record("raiseToTop " + std::to_string(window)); }

// Walks down the order: 0 asks for the top window, and 0 comes back after the last one or for a
// window that is not listed.
WindowId nextTopLevelWindow(WindowId after) {
    const auto& windows = topLevelWindowsFake().windows;
    if (after == 0) return windows.empty() ? 0 : windows.front().id;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].id == after) return i + 1 < windows.size() ? windows[i + 1].id : 0;
    }
    return 0;
}

std::uint32_t windowProcessId(WindowId window) {
    const auto* found = fake::findListed(window);
    return found ? found->processId : 0;
}

WindowId rootOwnerWindow(WindowId window) {
    const auto* found = fake::findListed(window);
    if (!found) return 0;
    return found->rootOwner != 0 ? found->rootOwner : found->id;
}

void setTopmost(WindowId window, bool topmost) {
    record("setTopmost " + std::to_string(window) + (topmost ? " on" : " off"));
    fake::stackTopmost(window, topmost);
}
bool raiseWithoutActivating(WindowId window) {
    record("raiseWithoutActivating " + std::to_string(window));
    // Runs before the refusal is looked up and the window moved, so a raise made inside the
    // handler ends up beneath this one.
    if (auto during = topLevelWindowsFake().duringRaise) during(window);
    if (topLevelWindowsFake().refusedRaises.count(window) != 0) return false;
    fake::stackOnTop(window);
    return true;
}
bool placeBeneath(WindowId window, WindowId above) {
    record("placeBeneath " + std::to_string(window) + " " + std::to_string(above));
    // The refusal hangs on the window above, not on the one being moved.
    if (topLevelWindowsFake().refusedPlacementsBeneath.count(above) != 0) return false;
    fake::stackBeneath(window, above);
    return true;
}
// Unlike raiseWithoutActivating it lets no handler run, and a refusal shows only in the unchanged
// order, though the call is still recorded.
void raiseWithoutActivatingOrWaiting(WindowId window) {
    record("raiseWithoutActivatingOrWaiting " + std::to_string(window));
    if (topLevelWindowsFake().refusedRaises.count(window) == 0) fake::stackOnTop(window);
}
void flashCaption(WindowId window) { record("flashCaption " + std::to_string(window)); }

WindowId foregroundWindow() { return topLevelWindowsFake().foreground; }
WindowId desktopWindow() { return topLevelWindowsFake().desktop; }
WindowId shellWindow() { return topLevelWindowsFake().shell; }

}  // namespace duskpane::platform
