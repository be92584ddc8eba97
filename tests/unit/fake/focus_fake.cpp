/*
 * Answers screen, window search, class and title queries from FocusFake, and carries out stacking
 * calls on the window list that the instance guard fake owns. A stacking call is logged first,
 * then checked against the refusals where it has any, and only then takes the window out of the
 * list and inserts it at its new place. Because the state is split, resetFocusFake leaves the
 * stacking order alone; that goes back with resetInstanceGuardFake.
 */
#include "tests/unit/fake/focus_fake.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/screen.h"
#include "platform/screen_frame.h"
#include "platform/top_level_windows.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/instance_guard_fake.h"

namespace duskpane::fake {

namespace {
FocusFake focusState;

// Value is deduced from the map and from the fallback alike, so both must have exactly the same
// type; callers therefore pass std::string() and not a literal. The answer is a copy.
template <typename Value>
Value valueOr(const std::map<WindowId, Value>& values, WindowId window, Value otherwise) {
    const auto found = values.find(window);
    return found == values.end() ? otherwise : found->second;
}
}  // namespace

FocusFake& focusFake() { return focusState; }
void resetFocusFake() { focusState = FocusFake{}; }

namespace {

// Takes the window out of the order; false when it is not listed.
bool takeOut(WindowId window, FakeTopWindow& taken) {
    auto& windows = instanceGuardFake().windows;
    const auto found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.id == window; });
    if (found == windows.end()) return false;
    // Copied before the erase, which invalidates found and shifts the windows below it up by one.
    taken = *found;
    windows.erase(found);
    return true;
}

// Where the top of the ordinary windows is: beneath the last topmost one.
std::size_t topOfOrdinaryWindows() {
    const auto& windows = instanceGuardFake().windows;
    std::size_t at = 0;
    while (at < windows.size() && windows[at].topmost) ++at;
    return at;
}

// Moves the window even when its topmost flag already has the wanted value. With A and B topmost
// above C and D, turning D on gives D, A, B, C; turning A off instead gives B, A, C, D. A window
// that is not listed changes nothing.
void stackTopmost(WindowId window, bool topmost) {
    FakeTopWindow taken;
    if (!takeOut(window, taken)) return;
    taken.topmost = topmost;
    auto& windows = instanceGuardFake().windows;
    // The index is computed after the window has left the list, so it fits the shortened list and
    // the window does not count itself among the topmost ones.
    windows.insert(windows.begin() + static_cast<std::ptrdiff_t>(topmost ? 0 : topOfOrdinaryWindows()), taken);
}

// Unlike stackTopmost, this keeps the window's own flag and raises it only within its group: an
// ordinary window stops beneath the last topmost one.
void stackOnTop(WindowId window) {
    FakeTopWindow taken;
    if (!takeOut(window, taken)) return;
    auto& windows = instanceGuardFake().windows;
    windows.insert(windows.begin() + static_cast<std::ptrdiff_t>(taken.topmost ? 0 : topOfOrdinaryWindows()), taken);
}

// With A, B, C listed, placing A beneath C gives B, C, A. The window's topmost flag is not
// changed.
void stackBeneath(WindowId window, WindowId above) {
    FakeTopWindow taken;
    if (!takeOut(window, taken)) return;
    auto& windows = instanceGuardFake().windows;
    const auto found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.id == above; });
    // The search ran after the removal, so found + 1 is the slot directly beneath. When above is
    // not listed, the window goes to the bottom.
    windows.insert(found == windows.end() ? windows.end() : found + 1, taken);
}

}  // namespace

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::focusFake;
using fake::record;

std::vector<Monitor> monitors() {
    record("monitors");
    return focusFake().monitors;
}

ScreenRect monitorOfWindow(WindowId window) {
    record("monitorOfWindow " + std::to_string(window));
    // Guards front(), which must not be called on an empty list; with no monitors set the fallback
    // is a default ScreenRect.
    const ScreenRect first = focusFake().monitors.empty() ? ScreenRect{} : focusFake().monitors.front().rect;
    return fake::valueOr(focusFake().windowMonitors, window, first);
}

std::vector<WindowId> findWindowsOfClass(const std::string& className) {
    record("findWindowsOfClass " + className);
    const auto found = focusFake().windowsByClass.find(className);
    return found == focusFake().windowsByClass.end() ? std::vector<WindowId>{} : found->second;
}

WindowId findWindow(const std::string& className, const std::string& title) {
    record("findWindow " + className + "|" + title);
    const auto& windows = focusFake().windowsByClassAndTitle;
    const auto found = windows.find({className, title});
    // Class and title must both match the stored pair exactly; 0 stands for no match.
    return found == windows.end() ? 0 : found->second;
}

void setTopmost(WindowId window, bool topmost) {
    record("setTopmost " + std::to_string(window) + (topmost ? " on" : " off"));
    fake::stackTopmost(window, topmost);
}
bool raiseWithoutActivating(WindowId window) {
    record("raiseWithoutActivating " + std::to_string(window));
    // The hook is copied so that it may replace itself while it runs. It comes before the refusal
    // check and the move, so it can still add a refusal or reorder the list and have that count
    // for this raise.
    if (auto during = focusFake().duringRaise) during(window);
    if (focusFake().refusedRaises.count(window) != 0) return false;
    fake::stackOnTop(window);
    return true;
}
bool placeBeneath(WindowId window, WindowId above) {
    record("placeBeneath " + std::to_string(window) + " " + std::to_string(above));
    // Looked up by the window above, not by the one being moved: a window in refusedRaises can
    // still be placed beneath another.
    if (focusFake().refusedPlacementsBeneath.count(above) != 0) return false;
    fake::stackBeneath(window, above);
    return true;
}
void raiseWithoutActivatingOrWaiting(WindowId window) {
    record("raiseWithoutActivatingOrWaiting " + std::to_string(window));
    // A refusal shows only in the unchanged order, as there is no result to return; duringRaise
    // does not run on this path.
    if (focusFake().refusedRaises.count(window) == 0) fake::stackOnTop(window);
}
void flashCaption(WindowId window) { record("flashCaption " + std::to_string(window)); }

std::string windowClassOf(WindowId window) {
    record("windowClassOf " + std::to_string(window));
    return fake::valueOr(focusFake().classNames, window, std::string());
}
std::string windowTitleOf(WindowId window) {
    record("windowTitleOf " + std::to_string(window));
    // Runs before the lookup, so a title that the hook changes is the one returned.
    if (auto during = focusFake().duringTitleRead) during(window);
    return fake::valueOr(focusFake().titles, window, std::string());
}

XorScreenPen::XorScreenPen(std::int32_t penWidth, std::uint32_t colour) {
    record("xorPen " + std::to_string(penWidth) + " " + std::to_string(colour));
}
// The release is logged so that a test can check with callsInOrder that drawing happened while the
// pen was held.
XorScreenPen::~XorScreenPen() { record("xorPen released"); }
void XorScreenPen::drawRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    record("rectangle " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
           std::to_string(bottom));
}
void XorScreenPen::repaintFrame(WindowId window, std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom, std::int32_t width) {
    record("repaintFrame " + std::to_string(window) + " " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
           std::to_string(bottom) + " " + std::to_string(width));
}

}  // namespace duskpane::platform
