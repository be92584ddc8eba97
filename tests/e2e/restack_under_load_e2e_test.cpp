// The masks follow the window in front while other programs keep every core
// busy. On an idle machine Wine carries out each step of a restack before the
// next one; under load its own hidden windows move in between and more
// foreground changes arrive during the switch delay, and a mask once left
// topmost covered the window the user had just brought forward. Every mode,
// switch after switch, each checked as a user would see it.
//
// Timing matters here: run this test on its own, never beside other tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/focus_scene.h"
#include "tests/support/busy_cores.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/performance_counter.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::BusyCores;
using test_support::counterTicksToMs;
using test_support::describeWindowsDownTo;
using test_support::performanceCounter;
using test_support::waitUntil;

namespace {

constexpr int switchesPerMode = 200;
constexpr DWORD eachSwitchWithinMs = 2000;

class RestackUnderLoad : public FocusScene, public testing::WithParamInterface<int> {};

TEST_P(RestackUnderLoad, EverySwitchLeavesTheWindowInFrontClear) {
    const int mode = GetParam();
    ASSERT_NO_FATAL_FAILURE(startScene({{"背景效果", std::to_string(mode)}, {"切换延迟", "10"}}));
    if (mode == 2 || mode == 6) {
        ASSERT_TRUE(desk.waitForOverlay())
            << "waited 5 s for the overlay window, owned by the backdrop";
    }
    HWND editor = openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    HWND browser = openTarget(desk.apps, 1000, 300, 600, 400, "Browser");
    ASSERT_TRUE(editor && browser);

    BusyCores load;
    int missed = 0;
    std::string firstMiss;
    double slowestMs = 0;
    for (int i = 0; i < switchesPerMode; ++i) {
        HWND front = i % 2 == 0 ? editor : browser;
        const LONGLONG broughtAt = performanceCounter();
        desk.apps.bringForward(front);
        const bool clear = waitUntil(
            [&] {
                return GetForegroundWindow() == front && desk.masksDirectlyBeneath(front) &&
                       desk.windowInFrontIsClear(front);
            },
            eachSwitchWithinMs);
        slowestMs = std::max(slowestMs, counterTicksToMs(performanceCounter() - broughtAt));
        if (clear) continue;
        if (++missed == 1) {
            firstMiss = "switch " + std::to_string(i + 1) + " to " + describe(front) +
                        "; the visible windows from the front:" + describeWindowsDownTo(nullptr);
            screenshot("first-miss");
        }
    }
    EXPECT_EQ(missed, 0) << "switches after which, within 2 s, the masks did not lie directly beneath the window "
                            "in front or a mask was topmost; the first: "
                         << firstMiss;
    RecordProperty("slowest_switch_ms", std::to_string(static_cast<int>(slowestMs)));
    std::printf("mode %d: %d switches under load, %d missed, the slowest clear after %.0f ms\n", mode,
                switchesPerMode, missed, slowestMs);
}

INSTANTIATE_TEST_SUITE_P(FocusE2E, RestackUnderLoad, testing::Range(0, 7));

}  // namespace
}  // namespace duskpane::e2e
