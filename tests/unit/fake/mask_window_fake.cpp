/*
 * Keeps mask windows as records in a map and writes calls down as text, so a test can check both
 * the resulting state and the sequence. Opening a window stores its handlers, hands the top-level
 * window fake the routine that tears windows down, and runs the created callback between two
 * recorded lines. Calls on an unknown window are still recorded but change nothing, and the
 * getters answer 0 for it.
 */
#include "tests/unit/fake/mask_window_fake.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane::fake {

namespace {

// A negative value prints as its 64-bit two's complement: -1 gives 0xFFFFFFFFFFFFFFFF, 18
// characters plus the terminator, which fits the 24-byte buffer.
std::string hex(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// As the system does: owned windows go first, then the window itself.
void destroyLikeTheSystem(WindowId window) {
    auto& windows = maskWindowFake().windows;
    // The ids are collected before anything is destroyed, because each recursive call erases from
    // the map and would invalidate the iterator of a running loop.
    std::vector<WindowId> owned;
    for (const auto& [id, record] : windows) {
        if (record.owner == window) owned.push_back(id);
    }
    for (WindowId id : owned) destroyLikeTheSystem(id);
    const auto found = windows.find(window);
    // The window need not be a mask itself: for a host window the owned masks are gone by now and
    // there is no record of its own to erase.
    if (found == windows.end()) return;
    // Moved out first because erasing the record destroys its handlers. The callback then runs
    // with the window already gone from the map, so a lookup from inside it finds nothing.
    auto destroying = std::move(found->second.handlers.destroying);
    windows.erase(found);
    if (destroying) destroying();
}

FakeMaskWindow* findWindow(WindowId window) {
    const auto found = maskWindowFake().windows.find(window);
    return found == maskWindowFake().windows.end() ? nullptr : &found->second;
}

}  // namespace

MaskWindowFake& maskWindowFake() { return lastingState<MaskWindowFake>(); }
void resetMaskWindowFake() { maskWindowFake() = MaskWindowFake{}; }

// Numbers come from the opening order, which keeps destroyed windows, so a label stays the same
// for the whole run: the entry at index 0 is "mask1" even after it is destroyed. A window that is
// neither host nor mask is shown as its plain number.
std::string windowLabel(WindowId window) {
    if (window != 0 && window == hostWindowFake().window) return "host";
    const auto& opened = maskWindowFake().opened;
    const auto at = std::find(opened.begin(), opened.end(), window);
    if (at == opened.end()) return std::to_string(window);
    return "mask" + std::to_string(at - opened.begin() + 1);
}

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::maskWindowFake;
using fake::record;
using fake::windowLabel;

void openMaskWindow(WindowId owner, Opening opening, const MaskWindowLayout& layout, MaskWindowHandlers handlers) {
    const WindowId window = fake::newWindowId();
    // Must come before the first record call, since windowLabel finds the "maskN" number in this
    // list.
    maskWindowFake().opened.push_back(window);
    maskWindowFake().windows[window] = fake::FakeMaskWindow{owner, std::move(handlers), 0, {}};
    fake::topLevelWindowsFake().windowDestroyed = fake::destroyLikeTheSystem;
    record("openMaskWindow " + windowLabel(window) + " owner=" + windowLabel(owner) +
           (opening == Opening::Modal ? " modal " : " modeless ") + layout.title + " " +
           std::to_string(layout.width) + "x" + std::to_string(layout.height) + " " +
           std::to_string(layout.backgroundColour));
    // Copied out of the record, because the callback may destroy the window and with it the stored
    // handler.
    const auto created = maskWindowFake().windows[window].handlers.created;
    if (created) created(window);
    record("shown " + windowLabel(window));
    // A modal opening only leaves this line in the record; no loop runs, and the call returns at
    // once with the window still open.
    if (opening == Opening::Modal) record("modalLoop " + windowLabel(window));
}

void setMaskBackground(WindowId window, std::uint32_t colour) {
    record("setMaskBackground " + windowLabel(window) + " " + fake::hex(colour));
}

std::int32_t windowExStyle(WindowId window) {
    const auto* found = fake::findWindow(window);
    return found ? found->exStyle : 0;
}

void setWindowExStyle(WindowId window, std::int32_t exStyle) {
    // Going through the unsigned 32-bit type keeps a style with the top bit set at eight digits:
    // -1 is recorded as 0xFFFFFFFF, not sign-extended to sixteen.
    record("setWindowExStyle " + windowLabel(window) + " " + fake::hex(static_cast<std::uint32_t>(exStyle)));
    if (auto* found = fake::findWindow(window)) found->exStyle = exStyle;
}

void setLayeredWindowAlpha(WindowId window, std::int32_t alpha) {
    record("setLayeredWindowAlpha " + windowLabel(window) + " " + std::to_string(alpha));
}

void setWindowProperty(WindowId window, const char* name, std::intptr_t value) {
    record("setWindowProperty " + windowLabel(window) + " " + name + " " + fake::hex(value));
    if (auto* found = fake::findWindow(window)) found->properties[name] = value;
}

// A missing property and one stored as 0 read the same.
std::intptr_t windowProperty(WindowId window, const char* name) {
    const auto* found = fake::findWindow(window);
    if (!found) return 0;
    const auto property = found->properties.find(name);
    return property == found->properties.end() ? 0 : property->second;
}

void removeWindowProperty(WindowId window, const char* name) {
    record("removeWindowProperty " + windowLabel(window) + " " + name);
    if (auto* found = fake::findWindow(window)) found->properties.erase(name);
}

void showWindow(WindowId window, bool show) {
    record("showWindow " + windowLabel(window) + (show ? " show" : " hide"));
    if (auto* found = fake::findWindow(window)) found->visible = show;
}

void placeWindowAtTop(WindowId window) { record("placeWindowAtTop " + windowLabel(window)); }
void placeWindowAtBottom(WindowId window) { record("placeWindowAtBottom " + windowLabel(window)); }

}  // namespace duskpane::platform
