// The masks are laid out anew when the display layout changes (a resolution,
// a screen plugged in or out, a taskbar moved), once the burst of messages
// that such a change sends has ended.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host_window.h"
#include "app/process_state.h"
#include "app/startup.h"
#include "app/tray_menu.h"
#include "platform/win_event_hook.h"
#include "tests/unit/fake/clock_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"
#include "tests/unit/fake/fresh_program.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/mask_window_fake.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/screen_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {

using fake::clockFake;
using fake::filesFake;
using fake::hostWindowFake;
using fake::recordedCalls;
using fake::screenFake;
using fake::topLevelWindowsFake;

constexpr WindowId taskbar = 0x300;
constexpr WindowId desktop = 0x400;
constexpr WindowId editor = 0x1000;
constexpr WindowId browser = 0x2000;

class DisplayChange : public testing::Test {
protected:
    void SetUp() override {
        fake::resetForAFreshProgram();
        screenFake().windowsByClassAndTitle[{"Shell_TrayWnd", ""}] = taskbar;
        screenFake().windowsByClassAndTitle[{"Progman", "Program Manager"}] = desktop;
        topLevelWindowsFake().windowRects[taskbar] = {0, 1040, 1920, 40};
        topLevelWindowsFake().windows = {{desktop, 20, 0}, {editor, 30, 0}, {browser, 40, 0}};
        fake::processesFake().processes = {{20, "explorer.exe"}, {30, "editor.exe"}, {40, "browser.exe"}};
        topLevelWindowsFake().classNames = {{editor, "EditorFrame"}, {browser, "BrowserFrame"}};
        topLevelWindowsFake().windowRects[editor] = {100, 100, 800, 600};
        topLevelWindowsFake().windowRects[browser] = {900, 100, 800, 600};
    }

    static void comesForward(WindowId window) {
        topLevelWindowsFake().foreground = window;
        onWinEvent(platform::WinEventRecord{0x77, platform::eventSystemForeground, window, 0, 0, 12, 345});
    }

    // A new resolution with the taskbar along the top: the screen says so
    // once per change, as a second screen and the work area would.
    static void displayChangesTimes(int messages) {
        screenFake().monitors = {{{0, 0, 2560, 1440}, true}};
        topLevelWindowsFake().windowRects[taskbar] = {0, 0, 2560, 48};
        recordedCalls().clear();
        for (int i = 0; i < messages; ++i) hostWindowFake().handlers.displayChanged();
    }

    static long callsNamed(const std::string& name) {
        const auto& calls = recordedCalls();
        return std::count(calls.begin(), calls.end(), name);
    }
};

TEST_F(DisplayChange, ABurstOfChangesEndsInOneRebuildForTheNewLayout) {
    runProgram();
    ASSERT_EQ(processState().mask.plan.screens.at(0).rect, (MaskRect{0, 0, 1920, 1040}));
    displayChangesTimes(5);
    const std::string settleTimer = "setWindowTimer 3 " + std::to_string(displaySettleMs);
    EXPECT_EQ(callsNamed(settleTimer), 5) << "each change sets the timer anew";
    EXPECT_EQ(callsNamed("monitors"), 0) << "nothing is rebuilt while the changes go on";

    hostWindowFake().handlers.timer(displayChangeTimer);
    EXPECT_EQ(callsNamed("setWindowTimer 3 0"), 1) << "the timer is stopped: one rebuild per burst";
    EXPECT_EQ(callsNamed("monitors"), 1);
    EXPECT_EQ(processState().mask.plan.screens.at(0).rect, (MaskRect{0, 48, 2560, 1392}));
    EXPECT_EQ(fake::maskWindowFake().windows.size(), 1u) << "the old backdrop made way for the new one";
}

// With every screen masked, a screen unplugged takes its masks along, and one
// plugged in gets its own, at the next rebuild.
TEST_F(DisplayChange, TheRebuildReplansEveryScreen) {
    filesFake().profileValues["遮罩屏幕"] = "1";
    screenFake().monitors = {{{0, 0, 1920, 1080}, true}, {{1920, 0, 1280, 1024}, false}};
    runProgram();
    ASSERT_EQ(processState().mask.screens.size(), 2u);
    const WindowId vanishing = processState().mask.screens[1].backdropWindow;

    screenFake().monitors.pop_back();
    recordedCalls().clear();
    hostWindowFake().handlers.displayChanged();
    hostWindowFake().handlers.timer(displayChangeTimer);
    ASSERT_EQ(processState().mask.plan.screens.size(), 1u);
    EXPECT_EQ(processState().mask.screens.size(), 1u);
    EXPECT_EQ(callsNamed("destroyWindow " + std::to_string(vanishing)), 1) << "no mask is left over the vanished area";

    screenFake().monitors.push_back({{-1024, 0, 1024, 768}, false});
    hostWindowFake().handlers.displayChanged();
    hostWindowFake().handlers.timer(displayChangeTimer);
    ASSERT_EQ(processState().mask.plan.screens.size(), 2u);
    EXPECT_EQ(processState().mask.plan.screens[1].rect, (MaskRect{-1024, 0, 1024, 768}));
    EXPECT_EQ(fake::maskWindowFake().windows.size(), 2u);
}

TEST_F(DisplayChange, TheMasterSwitchStaysAsTheUserLeftIt) {
    for (const bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "switched off" : "on");
        SetUp();
        runProgram();
        if (switchedOff) hostWindowFake().handlers.command(commandToggleMasterSwitch);
        displayChangesTimes(1);
        hostWindowFake().handlers.timer(displayChangeTimer);
        const ProcessState& state = processState();
        EXPECT_EQ(state.focus.masterSwitch, switchedOff ? 0 : 1);
        EXPECT_EQ(state.host.switchCommandCaption, switchedOff ? "重新启用" : "临时禁用");
        EXPECT_EQ(callsNamed("showWindow mask2 hide"), switchedOff ? 1 : 0)
            << "the new masks stay out of sight while the effect is off: "
            << testing::PrintToString(recordedCalls());
    }
}

// New windows open above every window: the rebuild the user did not ask for
// puts them back as the old ones were, without a flash.
TEST_F(DisplayChange, TheNewMasksEndWhereTheOldOnesWere) {
    filesFake().profileValues["窗口闪烁"] = "1";
    for (const WindowId inFront : {editor, desktop}) {
        SCOPED_TRACE(inFront == editor ? "a window in front" : "the desktop in front");
        SetUp();
        runProgram();
        comesForward(inFront);
        displayChangesTimes(1);
        hostWindowFake().handlers.timer(displayChangeTimer);
        const auto& calls = recordedCalls();
        const WindowId backdrop = processState().mask.screens.at(0).backdropWindow;
        if (inFront == editor) {
            EXPECT_TRUE(fake::callsInOrder(calls, {"openMaskWindow mask2 owner=host modeless Duskpane 380x250 0",
                                                   "setTopmost " + std::to_string(backdrop) + " on",
                                                   "raiseWithoutActivating " + std::to_string(editor)}))
                << testing::PrintToString(calls);
            EXPECT_EQ(callsNamed("showWindow mask2 hide"), 0);
        } else {
            EXPECT_EQ(callsNamed("showWindow mask2 hide"), 1) << testing::PrintToString(calls);
        }
        for (const std::string& call : calls) {
            EXPECT_NE(call.rfind("xorPen", 0), 0u) << call;
        }
    }
}

// A switch during the rebuild's wait lays the masks beneath its own window;
// the window they lay beneath before is not raised over them afterwards.
TEST_F(DisplayChange, ASwitchDuringTheWaitKeepsTheMasksBeneathItsWindow) {
    runProgram();
    comesForward(editor);
    displayChangesTimes(1);
    bool switched = false;
    clockFake().duringWait = [&](int) {
        if (switched) return;
        switched = true;
        comesForward(browser);
    };
    hostWindowFake().handlers.timer(displayChangeTimer);
    clockFake().duringWait = nullptr;
    ASSERT_TRUE(switched) << "the rebuild waits out the switch delay";
    EXPECT_EQ(processState().focus.lastTarget, browser);
    const auto& calls = recordedCalls();
    const auto browserRaised = std::find(calls.begin(), calls.end(), "raiseWithoutActivating " + std::to_string(browser));
    ASSERT_NE(browserRaised, calls.end()) << testing::PrintToString(calls);
    EXPECT_EQ(std::find(browserRaised, calls.end(), "raiseWithoutActivating " + std::to_string(editor)), calls.end())
        << testing::PrintToString(calls);
}

// The other order: the rebuild falls due (its settle timer, or the shell's
// new taskbar) while a switch waits out its delay. Laid out then, the masks
// would go around the window before and raise it; the rebuild waits for the
// switch instead, and then keeps the masks beneath the new window.
TEST_F(DisplayChange, ARebuildDueDuringASwitchWaitsForTheSwitch) {
    const struct {
        const char* what;
        void (*due)();
    } cases[] = {{"the layout settled", [] { hostWindowFake().handlers.timer(displayChangeTimer); }},
                 {"a new taskbar", [] { hostWindowFake().handlers.taskbarCreated(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        runProgram();
        comesForward(editor);
        displayChangesTimes(1);
        bool due = false;
        clockFake().duringWait = [&](int) {
            if (due) return;
            due = true;
            c.due();
            EXPECT_EQ(callsNamed("monitors"), 0) << "rebuilt inside the switch's pause";
        };
        comesForward(browser);
        clockFake().duringWait = nullptr;
        ASSERT_TRUE(due);
        EXPECT_EQ(topLevelWindowsFake().runningTimers.count(displayChangeTimer), 1u)
            << "the rebuild was not kept for later";
        recordedCalls().clear();
        hostWindowFake().handlers.timer(displayChangeTimer);
        EXPECT_EQ(callsNamed("monitors"), 1) << "no rebuild once the switch was over";
        EXPECT_EQ(processState().focus.lastTarget, browser);
        const auto& calls = recordedCalls();
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "raiseWithoutActivating " + std::to_string(editor)), calls.end())
            << testing::PrintToString(calls);
        EXPECT_TRUE(fake::callsInOrder(calls, {"monitors", "raiseWithoutActivating " + std::to_string(browser)}))
            << testing::PrintToString(calls);
    }
}

// The modal display mode runs its backdrop's loop inside the first rebuild,
// and the other modes open no masks: neither rebuilds by itself.
TEST_F(DisplayChange, OnlyTheNormalDisplayModeRebuilds) {
    for (const char* displayMode : {"0", "2"}) {
        SCOPED_TRACE(std::string("显示方式=") + displayMode);
        SetUp();
        filesFake().profileValues["显示方式"] = displayMode;
        runProgram();
        displayChangesTimes(3);
        EXPECT_EQ(callsNamed("setWindowTimer 3 " + std::to_string(displaySettleMs)), 0)
            << testing::PrintToString(recordedCalls());
    }
}

}  // namespace
}  // namespace duskpane
