// A thousand foreground changes in quick succession among three windows of
// another process. With a switch delay each change that reaches the program
// while it waits on an earlier one is handled inside that wait; were there no
// bound to it, the handling would nest as deep as the changes pile up, and the
// program's thread would answer ever more slowly until it seemed hung. It
// must come out of the burst alive, answer messages all along, leave the last
// window brought forward clear and keep following the window in front.
//
// Timing matters here: these tests run on their own, never beside others.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <cstdio>
#include <thread>
#include <vector>

#include "tests/e2e/focus_scene.h"
#include "tests/support/busy_cores.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/performance_counter.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::counterTicksToMs;
using test_support::describeWindowsDownTo;
using test_support::performanceCounter;
using test_support::waitUntil;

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

    // However the changes nested, the last one brought forward ends clear,
    // the masks directly beneath it, as soon as the program has caught up.
    HWND last = windows[(changes - 1) % windows.size()];
    EXPECT_EQ(GetForegroundWindow(), last) << "the last window brought forward is not in front";
    const bool settled = waitUntil(
        [&] { return desk.masksDirectlyBeneath(last) && desk.windowInFrontIsClear(last); }, settleMs);
    const double settledMs = counterTicksToMs(performanceCounter() - startedAt);
    EXPECT_TRUE(settled) << "waited 5 s for the masks to lie directly beneath " << describe(last)
                         << ", none topmost; the visible windows from the front:" << describeWindowsDownTo(nullptr);
    screenshot("after-the-changes");
    std::printf("%ld changes in %.0f ms; slowest answer of the host window %.0f ms; settled after %.0f ms\n", changes,
                burstMs, slowestAnswerMs, settledMs);
    expectProgramAnswers();

    // And it still follows, at once: another window in front, the masks beneath it.
    HWND other = openTarget(desk.apps, 400, 500, 500, 300, "Other");
    ASSERT_NE(other, nullptr);
    bringForward(desk.apps, other);
    expectMasksBeneath(other);
    bringForward(desk.apps, last);
    expectMasksBeneath(last);
    expectProgramAnswers();
}

// A hundred changes within a second between windows of two programs, three
// times over. Each program's foreground event comes when its own thread gets
// to it, so under Wine they arrive late and out of order, and the program's
// handling nests inside its pauses and inside its raises of the other
// programs' windows. Whatever came in what order, the window brought forward
// last must end clear, the masks directly beneath it, as soon as the program
// has caught up: with the desk's long switch delay, with a user's 10 ms,
// and again while every core is busy.
struct BurstCase {
    int mode;
    int switchDelayMs;
    bool busyCores;
};

std::string burstCaseName(const testing::TestParamInfo<BurstCase>& info) {
    return "Mode" + std::to_string(info.param.mode) + "Delay" + std::to_string(info.param.switchDelayMs) +
           (info.param.busyCores ? "UnderLoad" : "");
}

class HundredChangesInASecond : public FocusScene, public testing::WithParamInterface<BurstCase> {};

TEST_P(HundredChangesInASecond, LeaveTheWindowInFrontClear) {
    const BurstCase& burstCase = GetParam();
    ASSERT_NO_FATAL_FAILURE(startScene(
        {{"背景效果", std::to_string(burstCase.mode)}, {"切换延迟", std::to_string(burstCase.switchDelayMs)}}));
    if (burstCase.mode == 2) ASSERT_TRUE(desk.waitForOverlay()) << "waited 5 s for the overlay window";
    test_support::TargetApp otherProgram;
    ASSERT_TRUE(otherProgram.start("regedit.exe")) << "waited 15 s for the helper copied as regedit.exe";
    const std::vector<HWND> windows = {openTarget(otherProgram, 900, 300, 600, 400, "Registry"),
                                       openTarget(desk.apps, 100, 100, 600, 400, "Notes")};
    ASSERT_TRUE(windows[0] && windows[1]);
    bringForward(desk.apps, windows[1]);
    expectMasksBeneath(windows[1]);

    std::optional<test_support::BusyCores> load;
    if (burstCase.busyCores) load.emplace();
    constexpr long burst = 100;
    constexpr DWORD apartMs = 10;
    HWND last = windows[(burst - 1) % windows.size()];
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("burst " + std::to_string(round));
        const LONGLONG startedAt = performanceCounter();
        ASSERT_EQ(desk.apps.bringForwardInTurn(windows, burst, 60000, apartMs), burst);
        EXPECT_EQ(GetForegroundWindow(), last) << "the last window brought forward is not in front";
        // Caught up: the program's thread has taken every message before this one.
        expectProgramAnswers();
        const bool clear = waitUntil(
            [&] { return desk.masksDirectlyBeneath(last) && desk.windowInFrontIsClear(last); }, settleMs);
        EXPECT_TRUE(clear) << "within 5 s of the program catching up, the masks did not lie directly beneath "
                           << describe(last) << ", or one lay above it or was topmost; the visible windows from the "
                           << "front:" << describeWindowsDownTo(nullptr);
        if (!clear) screenshot("burst-" + std::to_string(round));
        std::printf("burst %d: %ld changes, clear %s after %.0f ms\n", round, burst, clear ? "" : "not even",
                    counterTicksToMs(performanceCounter() - startedAt));
    }
}

INSTANTIATE_TEST_SUITE_P(ForegroundBurst, HundredChangesInASecond,
                         testing::Values(BurstCase{0, deskSwitchDelayMs, false}, BurstCase{2, deskSwitchDelayMs, false},
                                         BurstCase{0, 10, false}, BurstCase{2, 10, false}, BurstCase{0, 10, true},
                                         BurstCase{2, 10, true}),
                         burstCaseName);

}  // namespace
}  // namespace duskpane::e2e
