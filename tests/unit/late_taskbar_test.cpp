// At log-on the program may start before the taskbar: its first rebuild then
// covers the whole screen, and the shell's "TaskbarCreated" lays the masks out
// around the taskbar.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host_ids.h"
#include "app/process_state.h"
#include "app/startup.h"
#include "app/tray_menu.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"
#include "tests/unit/fake/fresh_program.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/mask_window_fake.h"
#include "tests/unit/fake/screen_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::filesFake;
using fake::hostWindowFake;
using fake::recordedCalls;
using fake::screenFake;
using fake::topLevelWindowsFake;

// An arbitrary handle: the fake screen returns it for the class name, and the first test expects
// the program to store the same value.
constexpr WindowId taskbar = 0x300;

class LateTaskbar : public testing::Test {
protected:
    void SetUp() override {
        // Two tests call this again on each pass of their loop, so every pass starts a fresh
        // program and mask window names count from mask1 again.
        fake::resetForAFreshProgram();
    }

    // The taskbar appears after the program started, and the shell says so.
    static void taskbarAppears() {
        // The window and its rectangle have to be in place before the handler runs, because the
        // rebuild looks both up during that call.
        screenFake().windowsByClassAndTitle[{"Shell_TrayWnd", ""}] = taskbar;
        // Left, top, width, height: 1040 + 40 = 1080, a bar along the bottom edge.
        topLevelWindowsFake().windowRects[taskbar] = {0, 1040, 1920, 40};
        // Drops the calls of start-up, so that what the tests read afterwards comes from the
        // broadcast alone.
        recordedCalls().clear();
        hostWindowFake().handlers.taskbarCreated();
    }

    // Counts openings since the record was last cleared; after taskbarAppears() the first
    // rebuild's are no longer among them.
    static int masksOpened() {
        const auto& calls = recordedCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            // Matches the start only, since the recorded call goes on with the window's name,
            // owner and size.
            return call.rfind("openMaskWindow", 0) == 0;
        }));
    }
};

TEST_F(LateTaskbar, TheTaskbarBroadcastMeasuresAgainAndReopensTheMasksOnTheScreenLessTheTaskbar) {
    runProgram();
    ASSERT_EQ(processState().mask.plan.screens.at(0).rect, (MaskRect{0, 0, 1920, 1080}))
        << "no taskbar: the whole screen is covered";
    taskbarAppears();

    const MaskState& effect = processState().mask;
    EXPECT_EQ(processState().focus.taskbarWindow, taskbar);
    EXPECT_EQ(effect.plan.screens.at(0).rect, (MaskRect{0, 0, 1920, 1040}));
    // The bar is found and measured before the mask is placed. The new window is mask2 because the
    // first rebuild already used mask1.
    EXPECT_TRUE(callsInOrder(recordedCalls(), {"findWindow Shell_TrayWnd|", "windowRect",
                                                    "openMaskWindow mask2 owner=host modeless Duskpane 380x250 0",
                                                    "moveWindow 0,0,1920,1040"}))
        << testing::PrintToString(recordedCalls());
    EXPECT_EQ(fake::maskWindowFake().windows.size(), 1u) << "the first backdrop made way for the new one";
}

TEST_F(LateTaskbar, TheMasterSwitchStaysAsTheUserLeftIt) {
    for (const bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "switched off" : "on");
        SetUp();
        runProgram();
        // One toggle from the initial on state, made before the taskbar exists, so the rebuild
        // meets a switch that is already off.
        if (switchedOff) hostWindowFake().handlers.command(commandToggleMasterSwitch);
        taskbarAppears();
        const ProcessState& state = processState();
        EXPECT_EQ(state.mask.plan.screens.at(0).rect, (MaskRect{0, 0, 1920, 1040}));
        EXPECT_EQ(state.focus.masterSwitch, switchedOff ? 0 : 1);
        // The caption names what the next click does: enable again while off, disable for now
        // while on.
        EXPECT_EQ(state.host.switchCommandCaption, switchedOff ? "重新启用" : "临时禁用");
        // While off, the rebuild still shows mask2 and then hides it; while on, the hide call is
        // missing and this is false.
        const bool hidden = callsInOrder(recordedCalls(), {"shown mask2", "showWindow mask2 hide"});
        EXPECT_EQ(hidden, switchedOff) << "the new masks stay out of sight while the effect is off: "
                                       << testing::PrintToString(recordedCalls());
    }
}

// The modal display mode runs the mask window's loop inside the first rebuild;
// any other mode but the normal one opens no mask at all.
TEST_F(LateTaskbar, OnlyTheNormalDisplayModeRebuilds) {
    for (const char* displayMode : {"0", "2"}) {
        SCOPED_TRACE(std::string("显示方式=") + displayMode);
        SetUp();
        // Set after the reset and before the start, so the first rebuild already runs in this
        // mode.
        filesFake().profileValues["显示方式"] = displayMode;
        runProgram();
        taskbarAppears();
        EXPECT_EQ(masksOpened(), 0) << testing::PrintToString(recordedCalls());
        EXPECT_EQ(processState().mask.plan.screens.at(0).rect, (MaskRect{0, 0, 1920, 1080}))
            << "still the first layout's, without the taskbar";
    }
}

}  // namespace
}  // namespace duskpane
