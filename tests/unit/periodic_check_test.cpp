/*
 * Checks the work done on the host window's periodic timer: noticing a full-screen foreground
 * window, and rebuilding the masks after the clock has jumped, as it does over a sleep. The two
 * calculations behind it are tested directly first. The fixture then sets a fake clock and fake
 * window rectangles and sends ticks through onHostTimerTick. lastTickSeconds in the process state
 * links one tick to the next, so a test sets it before its first tick.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host_window.h"
#include "app/process_state.h"
#include "focus/periodic_check.h"
#include "tests/unit/fake/clock_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {

using fake::clockFake;
using fake::recordedCalls;
using fake::topLevelWindowsFake;
using platform::LocalDateTime;

struct ClockCase {
    LocalDateTime local;
    std::int32_t seconds;
};

// The base is 08:00 local time on 1 January 1970, with no time zone applied. Midnight of that day
// is therefore -8 * 3600 = -28800, and 08:16:40 is 16 * 60 + 40 = 1000.
TEST(WallClock, CountsWholeSecondsFromTheLocalBaseDateTime) {
    const ClockCase cases[] = {
        {{1970, 1, 1, 8, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0}, -28800},
        {{1970, 1, 1, 8, 16, 40}, 1000},
        {{2000, 3, 1, 8, 0, 0}, 951868800},      // after a leap day of a century year
        {{2024, 2, 29, 20, 30, 15}, 1709209815},  // on a leap day
        {{2038, 1, 19, 11, 14, 7}, 2147483647},   // the last second that fits
    };
    for (const ClockCase& c : cases) {
        const LocalDateTime& t = c.local;
        EXPECT_EQ(secondsSinceClockBase(t), c.seconds)
            << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":" << t.second;
    }
}

struct CoverCase {
    ScreenRect window;
    bool covers;
};

// Reaching past an edge counts as reaching it: -8 + 1936 = 1928 is beyond 1920. A window at x = 1
// with width 1919 ends at the right edge but misses the left one.
TEST(FullScreen, TheWindowMustReachEveryEdgeOfTheScreen) {
    const ScreenRect desktop{0, 0, 1920, 1080};
    const CoverCase cases[] = {
        {{-8, -8, 1936, 1096}, true},  // a maximised window's frame hangs over the edges
        {{0, 0, 1920, 1080}, true},
        {{0, 0, 1500, 1080}, false},
        {{1, 0, 1919, 1080}, false},
        {{0, 1, 1920, 1079}, false},
        {{0, 0, 1920, 1079}, false},
        {{0, 0, 1919, 1080}, false},
        {{0, 0, 0, 0}, false},  // GetWindowRect failed
    };
    for (const CoverCase& c : cases) {
        EXPECT_EQ(windowCoversScreen(c.window, desktop, 1920, 1080), c.covers)
            << c.window.left << "," << c.window.top << " " << c.window.width << "x" << c.window.height;
    }
}

class PeriodicCheck : public testing::Test {
protected:
    static constexpr WindowId target = 0x900;

    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        MaskState& effect = processState().mask;
        effect.plan.screens = {ScreenMasks{.screen = {0, 0, 1920, 1080}}};
        // Display mode 1 has the clock checked on each tick; mode 0 leaves it out.
        processState().settings.displayMode = 1;
        // Desktop and shell window fill the screen, so only their identity can keep them from
        // counting as full screen.
        topLevelWindowsFake().windowRects[topLevelWindowsFake().desktop] = {0, 0, 1920, 1080};
        topLevelWindowsFake().windowRects[topLevelWindowsFake().shell] = {0, 0, 1920, 1080};
        topLevelWindowsFake().windowRects[target] = {-8, -8, 1936, 1096};
    }

    // Sets the wall clock so that wallClockSeconds() reads `seconds` (0..86399 - 28800).
    static void clockAt(std::int32_t seconds) {
        // Undoes the eight-hour base: 1000 becomes 29800 seconds after midnight, or 08:16:40.
        // Below -28800 the hour would turn negative.
        const std::int32_t sinceMidnight = seconds + 8 * 3600;
        clockFake().now = LocalDateTime{1970, 1, 1, sinceMidnight / 3600, sinceMidnight / 60 % 60, sinceMidnight % 60};
    }

    static void tickAt(std::int32_t seconds) {
        clockAt(seconds);
        onHostTimerTick(periodicCheckTimer);
    }

    static long waits(int milliseconds) {
        const auto& calls = recordedCalls();
        return std::count(calls.begin(), calls.end(), "preciseWait " + std::to_string(milliseconds));
    }
};

TEST_F(PeriodicCheck, TheDesktopAndTheShellWindowAreNeverFullScreen) {
    topLevelWindowsFake().foreground = target;
    EXPECT_TRUE(foregroundCoversScreen(processState().mask));
    topLevelWindowsFake().foreground = topLevelWindowsFake().desktop;
    EXPECT_FALSE(foregroundCoversScreen(processState().mask));
    topLevelWindowsFake().foreground = topLevelWindowsFake().shell;
    EXPECT_FALSE(foregroundCoversScreen(processState().mask));
    topLevelWindowsFake().foreground = 0;  // nothing in front: its rectangle cannot be read
    EXPECT_FALSE(foregroundCoversScreen(processState().mask));
}

// The first two ticks are one second apart and only move the last tick on. From 1001 to 1062 is 61
// seconds, one more than is allowed.
TEST_F(PeriodicCheck, AJumpOfSixtyOneSecondsWaitsThreeSecondsAndRebuilds) {
    processState().host.lastTickSeconds = 999;
    tickAt(1000);
    tickAt(1001);
    EXPECT_EQ(waits(3000), 0);
    processState().focus.masterSwitch = 0;  // switched off by the user meanwhile
    tickAt(1062);
    EXPECT_EQ(waits(3000), 1);
    EXPECT_EQ(processState().focus.masterSwitch, 1) << "the rebuild switches the effect on";
    EXPECT_EQ(processState().host.lastTickSeconds, 1062);
}

// The limit itself still passes as a slow timer; only more than 60 seconds count.
TEST_F(PeriodicCheck, AJumpOfExactlySixtySecondsIsNoWake) {
    processState().host.lastTickSeconds = 1000;
    tickAt(1060);
    EXPECT_EQ(waits(3000), 0);
    EXPECT_EQ(processState().host.lastTickSeconds, 1060);
}

// The difference is -3600, which is no jump forward. The last tick must still go back to 1400, or
// jumps would go unnoticed until the clock had passed 5000 again.
TEST_F(PeriodicCheck, AClockSetBackOnlyMovesTheLastTickBack) {
    processState().host.lastTickSeconds = 5000;
    tickAt(1400);
    EXPECT_EQ(waits(3000), 0);
    EXPECT_EQ(processState().host.lastTickSeconds, 1400);
    tickAt(1401);
    EXPECT_EQ(waits(3000), 0);
}

TEST_F(PeriodicCheck, TicksInsideTheWaitDoNotSeeTheJumpAgain) {
    processState().host.lastTickSeconds = 1000;
    // Runs a tick within the wait, with the clock still at 1100. The last tick has to be stored
    // before waiting; otherwise this one would see the same 100 seconds and wait again, without
    // end.
    clockFake().duringWait = [](int) { onHostTimerTick(periodicCheckTimer); };
    tickAt(1100);
    EXPECT_EQ(waits(3000), 1);
}

TEST_F(PeriodicCheck, ModalDisplayModeChecksTheScreenButNeverTheClock) {
    processState().settings.displayMode = 0;
    processState().host.lastTickSeconds = 1000;
    topLevelWindowsFake().foreground = target;
    tickAt(5000);
    EXPECT_EQ(waits(3000), 0);
    EXPECT_EQ(processState().host.lastTickSeconds, 1000);
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {"windowRect", "windowRect"}))
        << "the full-screen test still measures the foreground window";
}

}  // namespace
}  // namespace duskpane
