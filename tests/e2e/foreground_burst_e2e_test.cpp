// A thousand foreground changes in quick succession among three windows of
// another process. With a switch delay each change that reaches the program
// while it waits on an earlier one is handled inside that wait; were there no
// bound to it, the handling would nest as deep as the changes pile up, and the
// program's thread would answer ever more slowly until it seemed hung. It
// must come out of the burst alive, answer messages all along and, once the
// delays are over, keep following the window in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "tests/e2e/focus_scene.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/performance_counter.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::counterTicksToMs;
using test_support::describeWindowsDownTo;
using test_support::performanceCounter;
using test_support::waitUntil;
using test_support::windowTitle;

namespace {

constexpr long changes = 1000;
constexpr DWORD burstTimeoutMs = 240000;

using ForegroundBurst = FocusScene;

TEST_F(ForegroundBurst, AThousandChangesDuringTheSwitchDelay) {
    ASSERT_NO_FATAL_FAILURE(startScene({}));
    const std::vector<HWND> windows = {openTarget(desk.apps, 100, 100, 500, 350, "First"),
                                       openTarget(desk.apps, 700, 200, 500, 350, "Second"),
                                       openTarget(desk.apps, 1300, 300, 500, 350, "Third")};
    ASSERT_TRUE(windows[0] && windows[1] && windows[2]);
    bringForward(desk.apps, windows[0]);
    expectMasksBeneath(windows[0]);

    // The helper makes the changes on a thread of the driver's own, so that
    // the driver can ask the program's thread for answers meanwhile.
    std::atomic<long> made{-1};
    const LONGLONG startedAt = performanceCounter();
    std::thread burst([&] { made = desk.apps.bringForwardInTurn(windows, changes, burstTimeoutMs); });
    double slowestAnswerMs = 0;
    int unanswered = 0;
    while (made < 0) {
        const LONGLONG askedAt = performanceCounter();
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(desk.host, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) ++unanswered;
        slowestAnswerMs = std::max(slowestAnswerMs, counterTicksToMs(performanceCounter() - askedAt));
        Sleep(100);
    }
    burst.join();
    const double burstMs = counterTicksToMs(performanceCounter() - startedAt);
    ASSERT_EQ(made, changes) << "the helper did not finish the changes within " << burstTimeoutMs / 1000 << " s";
    EXPECT_EQ(unanswered, 0) << "times the host window took no message within 5 s during the changes";
    expectProgramAnswers();

    // Every delay ends once no further change comes in. Each interrupted
    // change then raises its own window, so the last one brought forward is
    // in front but need not lie directly on the masks; the masks lie directly
    // beneath one of the three, and never over the one in front.
    HWND last = windows[(changes - 1) % windows.size()];
    EXPECT_EQ(GetForegroundWindow(), last) << "the last window brought forward is not in front";
    HWND onMasks = nullptr;
    const bool settled = waitUntil(
        [&] {
            onMasks = nullptr;
            for (HWND window : windows) {
                if (desk.masksDirectlyBeneath(window)) onMasks = window;
            }
            return onMasks != nullptr && desk.windowInFrontIsClear(last);
        },
        20000);
    const double settledMs = counterTicksToMs(performanceCounter() - startedAt);
    EXPECT_TRUE(settled) << "waited 20 s for the masks to lie directly beneath one of the three windows and below "
                            "the one in front, none topmost; the visible windows from the front:"
                         << describeWindowsDownTo(nullptr);
    screenshot("after-the-changes");
    std::printf("%ld changes in %.0f ms; slowest answer of the host window %.0f ms; settled after %.0f ms, "
                "the masks beneath %s, the last brought forward %s\n",
                changes, burstMs, slowestAnswerMs, settledMs, windowTitle(onMasks).c_str(),
                windowTitle(last).c_str());
    expectProgramAnswers();

    // And it still follows: another window in front, the masks beneath it.
    // Only once the pauses still running have ended (within a switch delay
    // or two of the last change): until then an interrupted change raises
    // its own window as it resumes, above the masks of a window brought
    // forward meanwhile.
    Sleep(2 * deskSwitchDelayMs);
    HWND other = openTarget(desk.apps, 400, 500, 500, 300, "Other");
    ASSERT_NE(other, nullptr);
    bringForward(desk.apps, other);
    expectMasksBeneath(other);
    bringForward(desk.apps, last);
    expectMasksBeneath(last);
    expectProgramAnswers();
}

// A hundred changes within a second between two windows, three times over,
// with the desk's long switch delay: the changes nest four pauses deep, and
// the rest are raised without a pause. Whichever restacks were interrupted,
// the window in front at the end must not lie beneath a mask.
class HundredChangesInASecond : public FocusScene, public testing::WithParamInterface<int> {};

TEST_P(HundredChangesInASecond, LeaveTheWindowInFrontClear) {
    ASSERT_NO_FATAL_FAILURE(startScene({{"背景效果", std::to_string(GetParam())}}));
    desk.findMasks();
    const std::vector<HWND> windows = {openTarget(desk.apps, 100, 100, 600, 400, "Left"),
                                       openTarget(desk.apps, 900, 300, 600, 400, "Right")};
    ASSERT_TRUE(windows[0] && windows[1]);
    bringForward(desk.apps, windows[0]);
    expectMasksBeneath(windows[0]);

    constexpr long burst = 100;
    constexpr DWORD apartMs = 10;
    HWND last = windows[(burst - 1) % windows.size()];
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("burst " + std::to_string(round));
        ASSERT_EQ(desk.apps.bringForwardInTurn(windows, burst, 30000, apartMs), burst);
        EXPECT_EQ(GetForegroundWindow(), last) << "the last window brought forward is not in front";
        // The pauses still running end within a switch delay or two of the
        // last change; only then has every interrupted restack had its say.
        Sleep(2 * deskSwitchDelayMs);
        EXPECT_TRUE(waitUntil([&] { return desk.windowInFrontIsClear(last); }, settleMs))
            << "a mask lies over the window in front, or is topmost; the visible windows from the front:"
            << describeWindowsDownTo(nullptr);
        expectProgramAnswers();
    }
}

INSTANTIATE_TEST_SUITE_P(ForegroundBurst, HundredChangesInASecond, testing::Values(0, 2));

}  // namespace
}  // namespace duskpane::e2e
