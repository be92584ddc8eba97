// Whatever order the foreground events come in, however the calls nest and
// whatever the system refuses, the window in front ends clear: the masks lie
// directly beneath it, none of them topmost. The fake keeps a real Z order
// here, moved by the stacking calls, so each case is judged by where the
// windows end, not by the calls made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/host_window.h"
#include "app/process_state.h"
#include "focus/foreground_handler.h"
#include "platform/win_event_hook.h"
#include "tests/unit/fake/clock_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/mask_window_fake.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {

using fake::clockFake;
using fake::processesFake;
using fake::recordedCalls;
using fake::topLevelWindowsFake;

constexpr WindowId host = 0x100;
constexpr WindowId backdrop = 0x500;
constexpr WindowId overlay = 0x600;
constexpr WindowId notepad = 0x1000;
constexpr WindowId regedit = 0x2000;
constexpr WindowId viewer = 0x3000;

std::string id(WindowId window) { return std::to_string(window); }

class WindowInFront : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        ProcessState& state = processState();
        state.focus.masterSwitch = 1;
        state.focus.hostWindowHandle = host;
        state.host.hostWindow = host;
        state.settings.effectMode = 2;
        state.settings.switchDelay = 10;
        state.settings.exclusionMode = 0;
        state.mask.screens = {ScreenWindows{.backdropWindow = backdrop, .overlayWindow = overlay}};
        fake::maskWindowFake().windows[backdrop].owner = host;
        fake::maskWindowFake().windows[overlay].owner = backdrop;
        // Top first: the masks beneath the editor, the others beneath them.
        topLevelWindowsFake().windows = {{notepad, 30, 0}, {overlay, 10, host}, {backdrop, 10, host},
                                       {regedit, 40, 0}, {viewer, 50, 0},    {host, 10, 0}};
        processesFake().processes = {{10, "Duskpane.exe"}, {30, "notepad.exe"}, {40, "regedit.exe"},
                                         {50, "viewer.exe"}};
        for (WindowId window : {notepad, regedit, viewer}) topLevelWindowsFake().windowRects[window] = {100, 100, 800, 600};
        state.focus.lastTarget = notepad;
        topLevelWindowsFake().foreground = notepad;
    }

    // The system brings the window forward: in front, at the top of the order.
    static void broughtForward(WindowId window) {
        topLevelWindowsFake().foreground = window;
        auto& windows = topLevelWindowsFake().windows;
        const auto found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.id == window; });
        const fake::FakeTopWindow moved = *found;
        windows.erase(found);
        windows.insert(windows.begin(), moved);
    }
    static void eventFor(WindowId window, std::uint32_t event = platform::eventSystemForeground,
                         std::int32_t objectId = 0) {
        onWinEvent(platform::WinEventRecord{0x77, event, window, objectId, 0, 12, 345});
    }

    static bool shown(WindowId window) { return fake::maskWindowFake().windows.at(window).visible; }
    // The one look at the real order the last change asked for, a moment later.
    static void aMomentLater() {
        ASSERT_EQ(topLevelWindowsFake().runningTimers.count(stackingCheckTimer), 1u) << "no look at the order is due";
        onHostTimerTick(stackingCheckTimer);
    }
    static std::vector<WindowId> order() {
        std::vector<WindowId> ids;
        for (const auto& window : topLevelWindowsFake().windows) ids.push_back(window.id);
        return ids;
    }
    static std::string describedOrder() {
        std::string text;
        for (const auto& window : topLevelWindowsFake().windows) {
            text += " " + id(window.id) + (window.topmost ? "(topmost)" : "");
        }
        return text;
    }
    // The masks directly beneath the root in front, shown, none topmost, and it is the last target.
    static void expectClear(WindowId root) {
        const std::vector<WindowId> ids = order();
        const auto rootAt = std::find(ids.begin(), ids.end(), root);
        ASSERT_NE(rootAt, ids.end());
        ASSERT_LT(rootAt + 2, ids.end());
        EXPECT_EQ(*(rootAt + 1), overlay) << "the order, top first:" << describedOrder();
        EXPECT_EQ(*(rootAt + 2), backdrop) << "the order, top first:" << describedOrder();
        for (const auto& window : topLevelWindowsFake().windows) EXPECT_FALSE(window.topmost) << id(window.id);
        EXPECT_TRUE(shown(backdrop)) << "the masks are hidden";
        EXPECT_EQ(processState().focus.lastTarget, root);
        EXPECT_EQ(processState().focus.handlerDepth, 0);
    }
    static long count(const std::string& call) {
        return std::count(recordedCalls().begin(), recordedCalls().end(), call);
    }
};

TEST_F(WindowInFront, EventsThatComeLateOrOutOfOrderEndBeneathTheWindowInFront) {
    // Regedit then Notepad brought forward; Notepad's event, then Regedit's, late.
    broughtForward(regedit);
    broughtForward(notepad);
    eventFor(notepad);
    eventFor(regedit);
    EXPECT_EQ(count("raiseWithoutActivating " + id(regedit)), 0) << "the late change raised its window";
    // Notepad came back as the last target and the masks were only shown:
    // the one look at the real order a moment later finds Regedit between.
    aMomentLater();
    expectClear(notepad);

    // Regedit's event comes while Notepad is still the last target, Notepad's never.
    broughtForward(regedit);
    broughtForward(notepad);
    eventFor(regedit);
    aMomentLater();
    expectClear(notepad);

    // A window in front whose event never comes is found at the next event of any window.
    broughtForward(viewer);
    eventFor(notepad);
    expectClear(viewer);
}

TEST_F(WindowInFront, ChangesNestedInPausesAndRaisesEndBeneathTheWindowInFront) {
    // Under Wine the events are handled inside the switch delay and inside
    // every raise of another program's window: a burst alternating two
    // windows nests the calls deep, pauses or not.
    processState().focus.lastTarget = viewer;
    int delivered = 0, deepest = 0;
    WindowId last = 0;
    const auto deliverNext = [&] {
        if (delivered == 30) return;
        last = ++delivered % 2 == 1 ? notepad : regedit;
        deepest = std::max(deepest, processState().focus.handlerDepth);
        broughtForward(last);
        eventFor(last);
    };
    topLevelWindowsFake().duringRaise = [&](WindowId) { deliverNext(); };
    clockFake().duringWait = [&](int) { deliverNext(); };
    broughtForward(regedit);
    eventFor(regedit);
    topLevelWindowsFake().duringRaise = nullptr;
    clockFake().duringWait = nullptr;
    EXPECT_EQ(delivered, 30);
    EXPECT_GT(deepest, 4) << "the calls did not nest";
    ASSERT_EQ(topLevelWindowsFake().foreground, last);
    aMomentLater();
    expectClear(last);
}

TEST_F(WindowInFront, AWindowThatCannotBeRaisedIsNeverLeftBeneathTheMasks) {
    // An elevated program's window: each raise refused in turn, then the
    // masks' placement beneath it too.
    const struct {
        const char* what;
        bool lastTargetBack, placementRefused;
    } cases[] = {{"the restack's raise", false, false},
                 {"the last target's raise back over a pause", true, false},
                 {"the raise and the placement beneath it", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        topLevelWindowsFake().refusedRaises = {regedit};
        if (c.placementRefused) topLevelWindowsFake().refusedPlacementsBeneath = {regedit};
        if (c.lastTargetBack) {
            // Regedit was the target; Notepad comes, and Regedit is back within Notepad's delay.
            processState().focus.lastTarget = regedit;
            clockFake().duringWait = [&](int) {
                clockFake().duringWait = nullptr;
                broughtForward(regedit);
                eventFor(regedit);
            };
            broughtForward(notepad);
            eventFor(notepad);
        } else {
            broughtForward(regedit);
            eventFor(regedit);
        }
        clockFake().duringWait = nullptr;
        if (c.placementRefused) {
            EXPECT_FALSE(shown(backdrop)) << "the masks cover the window in front:" << describedOrder();
            EXPECT_FALSE(shown(overlay));
        } else {
            expectClear(regedit);
            EXPECT_GE(count("placeBeneath " + id(overlay) + " " + id(regedit)), 1);
        }
    }
    // The next change shows them again.
    topLevelWindowsFake().refusedRaises.clear();
    broughtForward(viewer);
    eventFor(viewer);
    expectClear(viewer);
}

TEST_F(WindowInFront, AWindowUncloakedInFrontIsTakenAsAChange) {
    // Packaged apps come forward cloaked and say nothing when they show.
    const struct {
        const char* what;
        bool inFront;
        std::int32_t objectId;
        bool restacked;
    } cases[] = {{"the window in front", true, platform::objectIdWindow, true},
                 {"a window behind", false, platform::objectIdWindow, false},
                 {"a part of the window in front", true, -4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Came forward unannounced: in front, but no foreground event.
        if (c.inFront) topLevelWindowsFake().foreground = viewer;
        eventFor(viewer, platform::eventObjectUncloaked, c.objectId);
        EXPECT_EQ(count("raiseWithoutActivating " + id(viewer)), c.restacked ? 1 : 0) << describedOrder();
        if (c.restacked) expectClear(viewer);
    }
    // The last target uncloaked again: nothing moves.
    recordedCalls().clear();
    topLevelWindowsFake().foreground = notepad;
    eventFor(notepad, platform::eventObjectUncloaked);
    EXPECT_EQ(count("setTopmost " + id(backdrop) + " on"), 0);
}

TEST_F(WindowInFront, OneLookAtTheRealOrderPutsBackWhatTheSystemLeftWrong) {
    // What Wine has been seen to leave: the window before kept between the
    // new one and the masks (on two screens), or between the overlay and its
    // backdrop (in the combined modes), both clear of the colour.
    const struct {
        const char* what;
        std::vector<WindowId> order;
    } cases[] = {{"Notepad kept beneath Regedit", {regedit, notepad, overlay, backdrop, viewer, host}},
                 {"Notepad between the overlay and the backdrop", {regedit, overlay, notepad, backdrop, viewer, host}},
                 {"a mask above Regedit", {overlay, regedit, backdrop, notepad, viewer, host}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        broughtForward(regedit);
        eventFor(regedit);
        expectClear(regedit);

        auto& windows = topLevelWindowsFake().windows;
        std::vector<fake::FakeTopWindow> reordered;
        for (WindowId window : c.order) {
            reordered.push_back(
                *std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.id == window; }));
        }
        windows = reordered;
        recordedCalls().clear();
        aMomentLater();
        expectClear(regedit);
        EXPECT_EQ(count("preciseWait 10"), 0) << "the correction waited out a switch delay";
        EXPECT_EQ(topLevelWindowsFake().runningTimers.count(stackingCheckTimer), 0u) << "the look is repeated";
    }

    // A remembered window in front stays clear above the masks where they were.
    processesFake().processes.push_back({70, "listed.exe"});
    topLevelWindowsFake().windows.insert(topLevelWindowsFake().windows.begin(), {0x5000, 70, 0});
    processState().settings.exclusionMode = 1;
    processState().settings.processList = "LISTED.EXE";
    broughtForward(0x5000);
    eventFor(0x5000);
    ASSERT_EQ(processState().focus.lastTarget, 0x5000u);
    recordedCalls().clear();
    onHostTimerTick(stackingCheckTimer);
    EXPECT_EQ(count("setTopmost " + id(backdrop) + " on"), 0) << describedOrder();
    broughtForward(regedit);
    eventFor(regedit);

    // Nothing wrong: nothing moves. A window the rules leave clear may stay between.
    topLevelWindowsFake().windows.insert(topLevelWindowsFake().windows.begin() + 1, {0x4000, 60, 0});
    processesFake().processes.push_back({60, "tiny.exe"});
    topLevelWindowsFake().windowRects[0x4000] = {100, 100, 5, 5};
    processState().settings.exclusionMode = 2;
    recordedCalls().clear();
    onHostTimerTick(stackingCheckTimer);
    EXPECT_EQ(count("setTopmost " + id(backdrop) + " on"), 0) << describedOrder();
}

}  // namespace
}  // namespace duskpane
