// A target window destroyed while the program is still busy with it: during
// the switch delay, when the masks already lie above it and the raise is yet
// to come, and during the frame flash that follows the raise. The program then
// raises and flashes a window that no longer exists; it must carry on
// following the foreground.
#include <gtest/gtest.h>

#include "tests/e2e/focus_scene.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/performance_counter.h"

namespace duskpane::e2e {

using test_support::counterTicksToMs;
using test_support::performanceCounter;
using test_support::waitUntil;

namespace {

constexpr double switchDelayMs = deskSwitchDelayMs;

class VanishingTarget : public FocusScene {
protected:
    void openTargets() {
        editor = openTarget(desk.apps, 200, 150, 600, 400, "Editor");
        browser = openTarget(desk.apps, 1000, 300, 600, 400, "Browser");
        doomed = openTarget(desk.apps, 600, 250, 500, 350, "Doomed");
        ASSERT_TRUE(editor && browser && doomed);
        bringForward(desk.apps, editor);
        expectMasksBeneath(editor);
        // The masks lie beneath the editor once it is raised, before its frame
        // flash is over. A change arriving during the flash would be handled
        // inside it, and the editor's change would then set its root last.
        Sleep(1000);
    }

    // The window the system handed the activation to when the doomed one
    // went ends clear, the masks directly beneath it, and the program goes on
    // following the window in front.
    void expectTheProgramCarriesOn() {
        expectProgramAnswers();
        screenshot("after-the-vanished-window");
        HWND front = GetForegroundWindow();
        if (front == editor || front == browser) expectMasksBeneath(front);
        bringForward(desk.apps, browser);
        expectMasksBeneath(browser);
        bringForward(desk.apps, editor);
        expectMasksBeneath(editor);
        expectProgramAnswers();
    }

    HWND editor = nullptr, browser = nullptr, doomed = nullptr;
};

TEST_F(VanishingTarget, DestroyedDuringTheSwitchDelay) {
    ASSERT_NO_FATAL_FAILURE(startScene({}));
    ASSERT_NO_FATAL_FAILURE(openTargets());

    const LONGLONG broughtForwardAt = desk.apps.bringForward(doomed);
    Sleep(500);
    desk.apps.close(doomed);
    const double closedAfterMs = counterTicksToMs(performanceCounter() - broughtForwardAt);
    ASSERT_FALSE(IsWindow(doomed)) << "the helper did not destroy the doomed window";
    ASSERT_LT(closedAfterMs, switchDelayMs) << "the window was closed only after the switch delay";
    // The interrupted change resumes once its delay is over and raises the vanished window.
    Sleep(static_cast<DWORD>(switchDelayMs));
    expectTheProgramCarriesOn();
}

TEST_F(VanishingTarget, DestroyedDuringTheFrameFlash) {
    ASSERT_NO_FATAL_FAILURE(startScene({{"窗口闪烁", "1"}}));
    ASSERT_NO_FATAL_FAILURE(openTargets());

    // The window goes as soon as the program's raise at the end of the switch
    // delay has returned: the frame is then drawn around a window that is
    // going or gone, and the activation the system hands on when it goes
    // reaches the program during the frame's 100 ms pause.
    const LONGLONG broughtForwardAt = desk.apps.bringForward(doomed);
    ASSERT_TRUE(desk.apps.vanishAfterNextRaise(doomed));
    const double armedAfterMs = counterTicksToMs(performanceCounter() - broughtForwardAt);
    ASSERT_LT(armedAfterMs, switchDelayMs * 2 / 3) << "too late to be sure the program had not raised the window yet";
    Sleep(static_cast<DWORD>(switchDelayMs * 2 / 3 - armedAfterMs));
    EXPECT_TRUE(IsWindow(doomed)) << "the window went before the program raised it";
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(doomed); }, settleMs))
        << "waited 5 s for the window to go after the program raised it";
    const double goneAfterMs = counterTicksToMs(performanceCounter() - broughtForwardAt);
    EXPECT_GE(goneAfterMs, switchDelayMs) << "the window went before the switch delay was over";
    // The window went at the start of its frame's pause: the change ends after
    // it. The editor brought back before then would still be the last target
    // the program had finished with, and be raised without a restack.
    Sleep(1000);
    expectTheProgramCarriesOn();
}

}  // namespace
}  // namespace duskpane::e2e
