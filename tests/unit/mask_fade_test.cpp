// The masks fading in as the effect is switched on and out as it is switched
// off, stepped by the host window's timer from the clock: the program started,
// the tray's commands, a foreground change and a display change, as they come.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/host_window.h"
#include "app/mask_fade.h"
#include "app/process_state.h"
#include "app/startup.h"
#include "app/tray_menu.h"
#include "platform/win_event_hook.h"
#include "tests/unit/fake/clock_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"
#include "tests/unit/fake/fresh_program.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/screen_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::clockFake;
using fake::filesFake;
using fake::hostWindowFake;
using fake::processesFake;
using fake::recordedCalls;
using fake::topLevelWindowsFake;
using Calls = std::vector<std::string>;

constexpr WindowId taskbar = 0x300;
constexpr WindowId editor = 0x1000;
const std::string fadeTimerOn = "setWindowTimer 4 " + std::to_string(fadeStepMs);
const std::string fadeTimerOff = "setWindowTimer 4 0";

class MaskFade : public testing::Test {
protected:
    void SetUp() override {
        fake::resetForAFreshProgram();  // the plain mask: one backdrop at alpha 153
        filesFake().profileValues["淡入淡出"] = "1000";
        fake::screenFake().windowsByClassAndTitle[{"Shell_TrayWnd", ""}] = taskbar;
        topLevelWindowsFake().windowRects[taskbar] = {0, 1040, 1920, 40};
        // A window of another program that the masks go beneath.
        topLevelWindowsFake().windows = {{editor, 30, 0}};
        processesFake().processes = {{30, "editor.exe"}};
        topLevelWindowsFake().classNames = {{editor, "EditorFrame"}};
        topLevelWindowsFake().windowRects[editor] = {100, 100, 800, 600};
    }

    // The clock moves on by `ms`, then the fade timer ticks if it runs.
    static void tickAfter(std::uint32_t ms) {
        clockFake().tickNow += ms;
        recordedCalls().clear();
        if (topLevelWindowsFake().runningTimers.count(fadeTimer) > 0) hostWindowFake().handlers.timer(fadeTimer);
    }
    static bool fading() { return topLevelWindowsFake().runningTimers.count(fadeTimer) > 0; }
    static void command(unsigned id) {
        recordedCalls().clear();
        hostWindowFake().handlers.command(id);
    }
    static const Calls& calls() { return recordedCalls(); }
    // The alpha and visibility calls of the mask windows, in order.
    static Calls maskCalls() {
        Calls found;
        for (const std::string& call : calls()) {
            if (call.rfind("setLayeredWindowAlpha ", 0) == 0 || call.rfind("showWindow mask", 0) == 0 ||
                call.rfind("shown ", 0) == 0 || call.rfind("setWindowTimer 4 ", 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }
    // Started and risen to the whole opacity.
    static void startAndRise() {
        runProgram();
        tickAfter(1000);
        ASSERT_FALSE(fading());
    }
};

TEST_F(MaskFade, AtStartTheMasksOpenClearAndRiseWithTheClock) {
    runProgram();
    EXPECT_EQ(maskCalls(), (Calls{fadeTimerOn, "setLayeredWindowAlpha mask1 0", "shown mask1"}))
        << "clear before they are ever shown: " << testing::PrintToString(calls());
    tickAfter(15);
    EXPECT_EQ(maskCalls(), Calls{"setLayeredWindowAlpha mask1 2"});
    tickAfter(485);
    EXPECT_EQ(maskCalls(), Calls{"setLayeredWindowAlpha mask1 77"});
    // A late tick: the fade ends on time, at the alpha the masks have without a fade.
    tickAfter(700);
    EXPECT_EQ(maskCalls(), (Calls{"setLayeredWindowAlpha mask1 153", fadeTimerOff}));
    EXPECT_FALSE(fading());
}

TEST_F(MaskFade, SwitchedOffTheMasksSinkToClearBeforeTheyHideAndComeBackClear) {
    startAndRise();
    command(commandToggleMasterSwitch);
    EXPECT_EQ(maskCalls(), Calls{fadeTimerOn}) << "nothing is hidden yet";
    tickAfter(500);
    EXPECT_EQ(maskCalls(), Calls{"setLayeredWindowAlpha mask1 77"});
    tickAfter(500);
    EXPECT_EQ(maskCalls(), (Calls{"setLayeredWindowAlpha mask1 0", fadeTimerOff, "showWindow mask1 hide"}));

    command(commandToggleMasterSwitch);
    EXPECT_EQ(maskCalls(), (Calls{fadeTimerOn, "setLayeredWindowAlpha mask1 0", "showWindow mask1 show"}))
        << "shown again only once clear";
    tickAfter(1000);
    EXPECT_EQ(maskCalls(), (Calls{"setLayeredWindowAlpha mask1 153", fadeTimerOff}));
}

TEST_F(MaskFade, SwitchedTheOtherWayMidFadeItTurnsBackFromWhereItIs) {
    runProgram();
    tickAfter(300);
    ASSERT_EQ(maskCalls(), Calls{"setLayeredWindowAlpha mask1 46"});
    command(commandToggleMasterSwitch);  // off at 30 %
    EXPECT_TRUE(maskCalls().empty()) << "the timer runs on: " << testing::PrintToString(calls());
    tickAfter(150);
    EXPECT_EQ(maskCalls(), Calls{"setLayeredWindowAlpha mask1 23"});
    command(commandToggleMasterSwitch);  // on again at 15 %
    EXPECT_EQ(maskCalls(), (Calls{"setLayeredWindowAlpha mask1 23", "showWindow mask1 show"}));
    tickAfter(849);
    EXPECT_TRUE(fading());
    tickAfter(1);
    EXPECT_EQ(maskCalls(), (Calls{"setLayeredWindowAlpha mask1 153", fadeTimerOff}));
}

TEST_F(MaskFade, AForegroundChangeDuringTheFadeRestacksAndTheFadeGoesOn) {
    runProgram();
    tickAfter(250);
    recordedCalls().clear();
    topLevelWindowsFake().foreground = editor;
    onWinEvent(platform::WinEventRecord{0x77, platform::eventSystemForeground, editor, 0, 0, 12, 345});
    EXPECT_TRUE(callsInOrder(calls(), {"showWindow mask1 show", "raiseWithoutActivating " + std::to_string(editor)}))
        << testing::PrintToString(calls());
    EXPECT_TRUE(std::none_of(calls().begin(), calls().end(), [](const std::string& call) {
        return call.rfind("setLayeredWindowAlpha", 0) == 0 || call.rfind("setWindowTimer 4", 0) == 0;
    })) << "the restack leaves the fade alone: " << testing::PrintToString(calls());
    tickAfter(250);
    EXPECT_EQ(maskCalls(), Calls{"setLayeredWindowAlpha mask1 77"});
}

TEST_F(MaskFade, AReloadRebuildsAndRisesAgainFromClear) {
    runProgram();
    tickAfter(500);
    command(commandReloadEffect);
    EXPECT_EQ(maskCalls(), (Calls{fadeTimerOff, "setLayeredWindowAlpha mask1 0", fadeTimerOn,
                                  "setLayeredWindowAlpha mask2 0", "shown mask2"}))
        << testing::PrintToString(calls());
    tickAfter(500);
    EXPECT_EQ(maskCalls(), Calls{"setLayeredWindowAlpha mask2 77"});
}

// The rebuild of a display change starts no fade: its windows open at the
// level the masks have, at once, and a fade running goes on in them.
TEST_F(MaskFade, ADisplayRebuildNeitherFadesNorWaits) {
    const auto displayRebuild = [] {
        hostWindowFake().handlers.displayChanged();
        recordedCalls().clear();
        hostWindowFake().handlers.timer(displayChangeTimer);
    };
    startAndRise();
    displayRebuild();
    EXPECT_EQ(maskCalls(), (Calls{"setLayeredWindowAlpha mask2 153", "shown mask2"}));

    command(commandToggleMasterSwitch);
    tickAfter(400);  // sinking, at 60 %
    displayRebuild();
    EXPECT_EQ(maskCalls(), (Calls{"setLayeredWindowAlpha mask3 92", "shown mask3"}));
    EXPECT_TRUE(fading());
    tickAfter(600);
    EXPECT_EQ(maskCalls(), (Calls{"setLayeredWindowAlpha mask3 0", fadeTimerOff, "showWindow mask3 hide"}));
}

// In display mode 0 the backdrop's modal loop runs inside the rebuild and
// dispatches the host window's timer: the fade's timer is set before it.
TEST_F(MaskFade, TheModalDisplayModeSetsTheTimerBeforeItsLoop) {
    filesFake().profileValues["显示方式"] = "0";
    runProgram();
    EXPECT_TRUE(callsInOrder(calls(), {fadeTimerOn, "setLayeredWindowAlpha mask1 0", "modalLoop mask1"}))
        << testing::PrintToString(calls());
}

// No key, 0, or a value below 0: the program does what it did before there was a fade.
TEST_F(MaskFade, WithoutAFadeTheCallsAreThoseOfAProgramWithout) {
    const auto run = [this](const char* setting) {
        SetUp();
        if (setting) {
            filesFake().profileValues["淡入淡出"] = setting;
        } else {
            filesFake().profileValues.erase("淡入淡出");
        }
        runProgram();
        hostWindowFake().handlers.command(commandToggleMasterSwitch);
        hostWindowFake().handlers.command(commandToggleMasterSwitch);
        hostWindowFake().handlers.command(commandReloadEffect);
        return calls();
    };
    const Calls absent = run(nullptr);
    EXPECT_TRUE(callsInOrder(absent, {"setLayeredWindowAlpha mask1 153", "shown mask1", "showWindow mask1 hide",
                                      "showWindow mask1 show", "setLayeredWindowAlpha mask2 153"}))
        << testing::PrintToString(absent);
    EXPECT_TRUE(std::none_of(absent.begin(), absent.end(),
                             [](const std::string& call) { return call.rfind("setWindowTimer 4", 0) == 0; }));
    EXPECT_EQ(run("0"), absent);
    EXPECT_EQ(run("-20"), absent);
}

}  // namespace
}  // namespace duskpane
