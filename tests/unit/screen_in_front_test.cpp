// With 遮罩屏幕 2 the masks lie on the screen of the window in front alone:
// they move to another screen when a window there comes forward, or when the
// window in front is dragged there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/host_window.h"
#include "app/process_state.h"
#include "app/reload_effect.h"
#include "app/startup.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"
#include "tests/unit/fake/fresh_program.h"
#include "tests/unit/fake/mask_window_fake.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/screen_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"
#include "tests/unit/fake/video_player_fake.h"

namespace duskpane {
namespace {

using fake::filesFake;
using fake::recordedCalls;
using fake::screenFake;
using fake::topLevelWindowsFake;

constexpr WindowId taskbar = 0x300;
constexpr WindowId editor = 0x1000;
constexpr WindowId browser = 0x2000;
// Rectangles are left, top, width, height. The right screen starts at 1920, where the primary
// ends, so the browser's left edge at 2000 lies 80 pixels inside it.
constexpr ScreenRect primaryScreen{0, 0, 1920, 1080};
constexpr ScreenRect rightScreen{1920, 0, 1280, 1024};

// Two screens with a window on each, so that a test has only to announce an event and look at the
// resulting plan and calls.
class ScreenInFront : public testing::Test {
protected:
    // Tests that loop over settings call this again in each round, so it has to rebuild the whole
    // scene and rely on nothing that the last round left.
    void SetUp() override {
        fake::resetForAFreshProgram();
        filesFake().profileValues["遮罩屏幕"] = "2";
        // Flashing is switched on so that a missing "xorPen" call in the drag test means that the
        // move caused no flash, not that flashing was off.
        filesFake().profileValues["窗口闪烁"] = "1";
        screenFake().monitors = {{primaryScreen, true}, {rightScreen, false}};
        screenFake().windowsByClassAndTitle[{"Shell_TrayWnd", ""}] = taskbar;
        // The taskbar fills the bottom 40 rows of the primary, 1040 + 40 = 1080. The right screen
        // has none, so its mask is expected to cover the full rectangle.
        topLevelWindowsFake().windowRects[taskbar] = {0, 1040, 1920, 40};
        topLevelWindowsFake().windows = {{taskbar, 20, 0}, {editor, 30, 0}, {browser, 40, 0}};
        fake::processesFake().processes = {{20, "explorer.exe"}, {30, "editor.exe"}, {40, "browser.exe"}};
        topLevelWindowsFake().classNames = {{editor, "EditorFrame"}, {browser, "BrowserFrame"}};
        topLevelWindowsFake().windowRects[editor] = {100, 100, 800, 600};
        topLevelWindowsFake().windowRects[browser] = {2000, 100, 800, 600};
        // Tests move a window to another screen by changing this map alone; the rectangles above
        // stay as they are.
        screenFake().windowMonitors = {{editor, primaryScreen}, {browser, rightScreen}};
    }

    // Delivers one event the way a hook would. For a foreground change the new window is put in
    // front first; the end of a move leaves the foreground alone, so a drag can also end on a
    // window that is not in front. The calls are cleared just before delivery, so later checks see
    // nothing from earlier events.
    static void event(std::uint32_t event, WindowId window) {
        if (event == platform::eventSystemForeground) topLevelWindowsFake().foreground = window;
        recordedCalls().clear();
        onWinEvent(platform::WinEventRecord{0x77, event, window, 0, 0, 12, 345});
    }
    // Gives a default rectangle unless exactly one screen is masked, so a comparison with either
    // screen also fails when none or both are masked.
    static ScreenRect maskedScreen() {
        const EffectPlan& plan = processState().mask.plan;
        return plan.screens.size() == 1 ? plan.screens.front().screen : ScreenRect{};
    }
    static bool called(const std::string& prefix) {
        const auto& calls = recordedCalls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }
    // The masks of the rebuild lie beneath the window: the new backdrop lifted, then the window raised.
    static void expectMasksBeneath(WindowId window) {
        const auto& calls = recordedCalls();
        const auto opened = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("openMaskWindow", 0) == 0;
        });
        // Without a rebuild there is no new backdrop to check. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_NE(opened, calls.end()) << testing::PrintToString(calls);
        const WindowId backdrop = processState().mask.screens.at(0).backdropWindow;
        // The search starts at the first mask opened, so a raise recorded before the rebuild
        // cannot satisfy it.
        EXPECT_TRUE(fake::callsInOrder(std::vector<std::string>(opened, calls.end()),
                                       {"setTopmost " + std::to_string(backdrop) + " on",
                                        "raiseWithoutActivating " + std::to_string(window)}))
            << testing::PrintToString(calls);
    }
};

TEST_F(ScreenInFront, TheMasksFollowAWindowThatComesForwardOnAnotherScreen) {
    runProgram();
    event(platform::eventSystemForeground, editor);
    EXPECT_EQ(maskedScreen(), primaryScreen);
    EXPECT_FALSE(called("openMaskWindow")) << "the screen in front has the masks already";

    event(platform::eventSystemForeground, browser);
    EXPECT_EQ(maskedScreen(), rightScreen);
    EXPECT_EQ(processState().mask.plan.screens.at(0).rect, rightScreen) << "no taskbar of its own: covered whole";
    expectMasksBeneath(browser);
    EXPECT_EQ(fake::maskWindowFake().windows.size(), 1u) << "the primary's masks made way";
    EXPECT_EQ(processState().focus.lastTarget, browser);

    event(platform::eventSystemForeground, editor);
    EXPECT_EQ(maskedScreen(), primaryScreen);
    expectMasksBeneath(editor);
}

TEST_F(ScreenInFront, TheMasksFollowTheWindowInFrontDraggedToAnotherScreen) {
    runProgram();
    event(platform::eventSystemForeground, editor);

    // A drag within its screen, and the end of a drag of a window not in front, leave the masks.
    event(platform::eventSystemMoveSizeEnd, editor);
    EXPECT_FALSE(called("openMaskWindow"));
    // The browser is on the right screen while the editor is still in front, so masks that
    // followed the event's window instead of the foreground window would move here.
    event(platform::eventSystemMoveSizeEnd, browser);
    EXPECT_FALSE(called("openMaskWindow"));
    EXPECT_EQ(maskedScreen(), primaryScreen);

    screenFake().windowMonitors[editor] = rightScreen;
    event(platform::eventSystemMoveSizeEnd, editor);
    EXPECT_EQ(maskedScreen(), rightScreen);
    expectMasksBeneath(editor);
    EXPECT_FALSE(called("xorPen")) << "a window that stayed in front does not flash";
}

// In the video modes the clip plays on the primary alone: while the masks lie
// on another screen its player waits, paused, and plays on at each return;
// it is never closed and opened anew, which would start the clip from black.
TEST_F(ScreenInFront, TheClipWaitsPausedWhileTheMasksLieOnAnotherScreen) {
    for (const char* mode : {"5", "6"}) {
        SCOPED_TRACE(std::string("背景效果 ") + mode);
        SetUp();
        filesFake().profileValues["背景效果"] = mode;
        filesFake().profileValues["背景图像"] = "clip.mp4";
        runProgram();
        event(platform::eventSystemForeground, editor);
        ASSERT_EQ(processState().mask.videoPlayer, 1);
        std::vector<std::string> playerCalls;
        // Has to run before the next event(), which clears the record. Matching on "Video" lets
        // closing calls through as well, so a player that was closed on the way would spoil the
        // comparison at the end.
        const auto keepPlayerCalls = [&] {
            for (const std::string& call : recordedCalls()) {
                if (call.find("Video") != std::string::npos) playerCalls.push_back(call);
            }
            recordedCalls().clear();
        };
        std::vector<std::string> expected;
        for (int trip = 0; trip < 10; ++trip) {
            event(platform::eventSystemForeground, browser);
            ASSERT_EQ(maskedScreen(), rightScreen);
            // The player is paused and played on by the timer, so each change of screen needs a
            // tick before its calls are collected.
            onHostTimerTick(periodicCheckTimer);
            keepPlayerCalls();
            event(platform::eventSystemForeground, editor);
            ASSERT_EQ(maskedScreen(), primaryScreen);
            onHostTimerTick(periodicCheckTimer);
            keepPlayerCalls();
            const WindowId holder = processState().mask.videoWindow;
            ASSERT_NE(holder, 0u);
            const std::string taken = "setVideoPlayerWindow 1 " + fake::windowLabel(holder) + " 0,0 -> 1";
            // One trip there and back gives four calls: the player loses its window (0) and is
            // paused, then gets the current holder and plays. Ten trips make 40 entries, compared
            // in order.
            expected.insert(expected.end(), {"setVideoPlayerWindow 1 0 0,0 -> 1", "pauseVideo 1", taken, "playVideo 1"});
        }
        EXPECT_EQ(playerCalls, expected) << "one player, paused and played on by the timer alone";
        EXPECT_EQ(fake::videoPlayerFake().lastPlayer, 1);

        // A mode without a clip closes the waiting player.
        event(platform::eventSystemForeground, browser);
        recordedCalls().clear();
        processState().settings.effectMode = 0;
        reloadEffect();
        EXPECT_EQ(processState().mask.videoPlayer, 0);
        EXPECT_EQ(std::count(recordedCalls().begin(), recordedCalls().end(), "closeVideoPlayer 1"), 1);
    }
}

TEST_F(ScreenInFront, OtherValuesAndTheModalDisplayModeNeverMoveTheMasks) {
    const struct {
        const char* maskedScreens;
        const char* displayMode;
        std::size_t screens;
    } cases[] = {{"0", "1", 1}, {"1", "1", 2}, {"2", "0", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("遮罩屏幕 ") + c.maskedScreens + ", 显示方式 " + c.displayMode);
        SetUp();
        filesFake().profileValues["遮罩屏幕"] = c.maskedScreens;
        filesFake().profileValues["显示方式"] = c.displayMode;
        runProgram();
        event(platform::eventSystemForeground, editor);
        // A copy, not a reference: the events below work on the live plan, and comparing that with
        // itself would prove nothing.
        const EffectPlan before = processState().mask.plan;
        event(platform::eventSystemForeground, browser);
        screenFake().windowMonitors[browser] = primaryScreen;
        event(platform::eventSystemMoveSizeEnd, browser);
        // This sees the calls of the drag alone. Masks that had moved at the foreground change
        // would either stay away, and the plans below would differ, or come back at the drag with
        // a new openMaskWindow call.
        EXPECT_FALSE(called("openMaskWindow")) << testing::PrintToString(recordedCalls());
        EXPECT_EQ(processState().mask.plan, before);
        EXPECT_EQ(processState().mask.plan.screens.size(), c.screens);
    }
}

}  // namespace
}  // namespace duskpane
