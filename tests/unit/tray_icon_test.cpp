/*
 * Runs the program's start, timer ticks, taskbar broadcasts and shutdown against fakes, and checks
 * which icon requests and balloons reach the shell. A test first stages the fakes (a shell that
 * accepts or refuses, scripted answers, profile values), then calls runProgram, then plays window
 * messages through the handlers of the host window fake. The staging must come first, because the
 * first add is already made inside runProgram. Results are read from the shared call record,
 * searched by prefix, and from the state of the fakes. The balloon tests skip the start and call
 * showBalloon directly.
 */
#include <gtest/gtest.h>

#include "app/host_window.h"
#include "app/process_state.h"
#include "app/startup.h"
#include "app/tray_icon.h"
#include "text/gbk_text.h"
#include "tests/unit/fake/clock_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/notification_area_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {

using fake::Balloon;
using fake::clockFake;
using fake::filesFake;
using fake::hostWindowFake;
using fake::notificationAreaFake;
using fake::recordedCalls;
using fake::topLevelWindowsFake;

class TrayIcon : public testing::Test {
protected:
    void SetUp() override {
        // The fakes and the process state are global, so both are reset here, or one test's calls,
        // timers and settings would leak into the next.
        fake::resetAllFakes();
        releaseProcessState();
    }

    static int addedIcons() {
        // Counts attempts, not successes: a refused add is in the record too. The count starts
        // again from zero when a test clears recordedCalls().
        int count = 0;
        for (const std::string& call : recordedCalls()) count += call.rfind("addNotifyIcon", 0) == 0 ? 1 : 0;
        return count;
    }

    static bool retrying() { return topLevelWindowsFake().runningTimers.count(trayRetryTimer) > 0; }

    // Ticks the retry timer until it stops, at most `limit` times; the number of ticks.
    static int tickWhileRetrying(int limit = 100) {
        // The limit keeps a timer that is never stopped from hanging the test; the caller then
        // sees ticks equal to the limit.
        int ticks = 0;
        while (retrying() && ticks < limit) {
            hostWindowFake().handlers.timer(trayRetryTimer);
            ++ticks;
        }
        return ticks;
    }

    // The adds and modifies of the icon, as "add" and "modify", in order.
    static std::vector<std::string> iconRequests() {
        std::vector<std::string> requests;
        for (const std::string& call : recordedCalls()) {
            // Matches by prefix because the recorded call goes on with the tip text.
            if (call.rfind("addNotifyIcon", 0) == 0) requests.push_back("add");
            if (call.rfind("modifyNotifyIcon", 0) == 0) requests.push_back("modify");
        }
        return requests;
    }
};

using Answer = platform::NotifyIconAnswer;
using ScriptedAdd = fake::NotificationAreaFake::ScriptedAdd;

TEST_F(TrayIcon, StartUpShowsTheIconWithItsTipBeforeTheHook) {
    runProgram();
    EXPECT_TRUE(notificationAreaFake().iconShown);
    EXPECT_EQ(notificationAreaFake().iconTip, "Duskpane 2.1 - 晨雾小筑");
    // The order matters here, not just the presence: settings are read first, then the icon is
    // added, then the event hook is set.
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {"readProfileString 配置项目 调试参数 10240",
                                                          "addNotifyIcon Duskpane 2.1 - 晨雾小筑", "hookWinEvents 3..3"}))
        << testing::PrintToString(recordedCalls());
}

TEST_F(TrayIcon, ARestartedShellGetsTheIconBack) {
    runProgram();
    notificationAreaFake().iconShown = false;  // the old taskbar took it away
    hostWindowFake().handlers.taskbarCreated();
    EXPECT_TRUE(notificationAreaFake().iconShown);
    // One add from the start and one from the broadcast. The broadcast has to make a full add,
    // since the new taskbar knows nothing of the old icon.
    EXPECT_EQ(addedIcons(), 2);
}

TEST_F(TrayIcon, AnIconRefusedAtLogOnComesWithTheTaskbar) {
    notificationAreaFake().shellAcceptsIcons = false;
    runProgram();
    EXPECT_FALSE(notificationAreaFake().iconShown);
    notificationAreaFake().shellAcceptsIcons = true;
    hostWindowFake().handlers.taskbarCreated();
    EXPECT_TRUE(notificationAreaFake().iconShown);
}

TEST_F(TrayIcon, NoIconIsEverAddedWhenTheSettingIsOff) {
    // Set before runProgram, so that the start already sees the icon switched off.
    filesFake().profileValues["托盘图标"] = "0";
    runProgram();
    hostWindowFake().handlers.taskbarCreated();
    hostWindowFake().handlers.destroying();
    EXPECT_EQ(addedIcons(), 0);
    // An icon that was never added must not be deleted at shutdown either.
    EXPECT_FALSE(fake::callsInOrder(recordedCalls(), {"deleteNotifyIcon"}));
}

TEST_F(TrayIcon, AfterShutDownRemovedItATaskbarBroadcastAddsNothing) {
    runProgram();
    hostWindowFake().handlers.destroying();
    EXPECT_FALSE(notificationAreaFake().iconShown);
    hostWindowFake().handlers.taskbarCreated();
    EXPECT_FALSE(notificationAreaFake().iconShown);
    // The one add is the start's own; the broadcast after the removal made no attempt at all, not
    // even a refused one.
    EXPECT_EQ(addedIcons(), 1);
}

// A refused add is simply made again; one that timed out may have gone
// through, and adding an icon the shell already holds would fail for good.
TEST_F(TrayIcon, ARefusedOrTimedOutAddIsRetriedEveryTwoSecondsModifyingFirstAfterATimeOut) {
    // The first field is what the caller is told, the second whether the shell really holds the
    // icon afterwards. The two differ for timedOutButAdded, the case in which a second plain add
    // would go wrong.
    const ScriptedAdd refused{Answer::Refused, false};
    const ScriptedAdd timedOutButAdded{Answer::TimedOut, true};
    const ScriptedAdd timedOutAndLost{Answer::TimedOut, false};
    const ScriptedAdd accepted{Answer::Done, true};
    const struct {
        const char* name;
        std::vector<ScriptedAdd> adds;
        std::vector<std::string> requests;
    } cases[] = {
        {"refused twice", {refused, refused, accepted}, {"add", "add", "add"}},
        {"timed out, but added", {timedOutButAdded}, {"add", "modify"}},
        {"timed out and lost", {timedOutAndLost, accepted}, {"add", "modify", "add"}},
        {"timed out, then refused", {timedOutAndLost, refused, accepted}, {"add", "modify", "add", "add"}},
        {"refused, then timed out but added", {refused, timedOutButAdded}, {"add", "add", "modify"}},
    };
    // Traced for "timed out, then refused": the start's add times out, so a modify is tried; it
    // fails because the icon was lost, and an add follows. That add is refused outright, which
    // leaves no doubt about the icon, so the next request is an add again with no modify before
    // it. The last add has no scripted answer left and is accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp once per test, not per table row. Without this call the requests
        // of earlier rows would still be in the record and iconRequests() would return them too.
        SetUp();
        notificationAreaFake().nextAdds.assign(c.adds.begin(), c.adds.end());
        runProgram();
        // The first scripted add fails in each row, so the timer must be running by now. This also
        // guards the next line: operator[] on a missing key would insert it, and retrying(), which
        // looks for the key, would then be true by mistake.
        ASSERT_TRUE(retrying());
        EXPECT_EQ(topLevelWindowsFake().runningTimers[trayRetryTimer], 2000u);
        tickWhileRetrying();
        EXPECT_EQ(iconRequests(), c.requests);
        EXPECT_TRUE(notificationAreaFake().iconShown);
        EXPECT_EQ(notificationAreaFake().iconTip, "Duskpane 2.1 - 晨雾小筑");
        EXPECT_FALSE(retrying()) << "the icon is there: no more retries";
    }
}

TEST_F(TrayIcon, RetriesGiveUpAfterAMinuteAndATaskbarBroadcastStartsThemAgain) {
    notificationAreaFake().shellAcceptsIcons = false;
    runProgram();
    const int ticks = tickWhileRetrying();
    // One add from the start, then 60 s / 2 s = 30 from the timer.
    EXPECT_EQ(addedIcons(), 1 + 30) << "30 retries, 2 s apart";
    // Well below the limit of 100 in tickWhileRetrying, so the loop ended because the timer was
    // stopped. A 31st tick is allowed as long as it adds nothing.
    EXPECT_LE(ticks, 31) << "the last tick finds the minute up";
    EXPECT_FALSE(retrying());
    EXPECT_FALSE(notificationAreaFake().iconShown);

    // A new taskbar gets the icon and, if busy, a minute of its own.
    hostWindowFake().handlers.taskbarCreated();
    // 31 adds so far plus the one the broadcast makes at once, without waiting for a tick.
    EXPECT_EQ(addedIcons(), 32);
    ASSERT_TRUE(retrying());
    // This tick is still refused (33 adds); the next one, with the shell accepting again, succeeds
    // as the 34th and stops the timer.
    hostWindowFake().handlers.timer(trayRetryTimer);
    notificationAreaFake().shellAcceptsIcons = true;
    tickWhileRetrying();
    EXPECT_EQ(addedIcons(), 34);
    EXPECT_TRUE(notificationAreaFake().iconShown);
    EXPECT_FALSE(retrying());
}

TEST_F(TrayIcon, ATaskbarBroadcastThatBringsTheIconEndsTheRetries) {
    notificationAreaFake().shellAcceptsIcons = false;
    runProgram();
    hostWindowFake().handlers.timer(trayRetryTimer);
    notificationAreaFake().shellAcceptsIcons = true;
    hostWindowFake().handlers.taskbarCreated();
    EXPECT_TRUE(notificationAreaFake().iconShown);
    EXPECT_FALSE(retrying());
    // The start, one tick and the broadcast make one add each. The timer must stop with the
    // broadcast's success, or a later tick would add an icon the shell already holds.
    EXPECT_EQ(addedIcons(), 3);
}

// Once the icon is not wanted (removed at shut-down or restart, or never
// asked for) neither a late tick nor a new taskbar brings it back.
TEST_F(TrayIcon, RetriesStopOnceTheIconIsNoLongerWanted) {
    // With "1" the icon is wanted until the window is destroyed; with "0" it never was. Both must
    // end in the same state.
    for (const char* trayIconSetting : {"1", "0"}) {
        SCOPED_TRACE(std::string("托盘图标=") + trayIconSetting);
        SetUp();
        filesFake().profileValues["托盘图标"] = trayIconSetting;
        notificationAreaFake().shellAcceptsIcons = false;
        runProgram();
        const bool wanted = std::string(trayIconSetting) == "1";
        const int addsBefore = addedIcons();
        EXPECT_EQ(addsBefore, wanted ? 1 : 0);
        EXPECT_EQ(retrying(), wanted) << "a refused icon is retried only while it is wanted";
        hostWindowFake().handlers.destroying();
        EXPECT_FALSE(retrying());
        // The shell accepts from here on, so a stray add would succeed and show up in iconShown as
        // well as in the count.
        notificationAreaFake().shellAcceptsIcons = true;
        // Called by hand although the timer is stopped: on Windows a timer message already in the
        // queue can still arrive after the timer is killed.
        hostWindowFake().handlers.timer(trayRetryTimer);
        hostWindowFake().handlers.taskbarCreated();
        EXPECT_EQ(addedIcons(), addsBefore);
        EXPECT_FALSE(notificationAreaFake().iconShown);
        EXPECT_FALSE(retrying());
    }
}

TEST_F(TrayIcon, TheRetryTimerAndThePeriodicCheckEachRunTheirOwnRoutine) {
    // With this setting the periodic check runs beside the retry timer, which the assertion on
    // runningTimers confirms. Both tick through the same handler and are told apart by their id.
    filesFake().profileValues["背景效果"] = "5";
    notificationAreaFake().shellAcceptsIcons = false;
    runProgram();
    ASSERT_EQ(topLevelWindowsFake().runningTimers,
              (std::map<unsigned, unsigned>{{periodicCheckTimer, 1000}, {trayRetryTimer, 2000}}));
    clockFake().now.hour += 1;  // a wake from sleep, as the periodic check would see it
    // The 3000 ms wait in the record is the sign that the wake was handled.
    const auto wakeHandled = [] { return fake::callsInOrder(recordedCalls(), {"preciseWait 3000"}); };

    // Clearing drops the start's own add, so the count of 1 below belongs to this tick alone.
    recordedCalls().clear();
    hostWindowFake().handlers.timer(trayRetryTimer);
    EXPECT_EQ(addedIcons(), 1);
    EXPECT_FALSE(wakeHandled());

    // Cleared again, so that the add of the retry tick is not counted against the periodic check.
    recordedCalls().clear();
    hostWindowFake().handlers.timer(periodicCheckTimer);
    EXPECT_EQ(addedIcons(), 0);
    EXPECT_TRUE(wakeHandled());
}

TEST_F(TrayIcon, BalloonKindsOutsideTheSystemsFourBecomeInformation) {
    // The icon is put into the fake directly, so the balloons can be tested without a program
    // start.
    notificationAreaFake().iconShown = true;
    for (std::int32_t kind : {-1, 0, 1, 2, 3, 4, 1000}) showBalloon(processState().host.hostWindow, "T", "x", kind, 1000);
    std::vector<std::int32_t> shown;
    for (const Balloon& balloon : notificationAreaFake().balloons) shown.push_back(balloon.kind);
    // Kinds 0 to 3 pass unchanged; -1, 4 and 1000 become 1. The balloon is still shown in those
    // cases, so seven calls give seven balloons.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 0, 1, 2, 3, 1, 1}));
}

TEST_F(TrayIcon, BalloonTextsAreClippedToTheirFieldsWithoutSplittingACharacter) {
    notificationAreaFake().iconShown = true;
    // The title field takes 63 bytes. After 62 letters one byte is left, but the next character
    // needs two, so the cut falls at 62 and not in the middle of it.
    const std::string longTitle = std::string(62, 'a') + "晨雾";  // 62 + 4 bytes
    const std::string longText = std::string(300, 'b');
    showBalloon(processState().host.hostWindow, longTitle, longText, 1, 1000);
    ASSERT_EQ(notificationAreaFake().balloons.size(), 1u);
    EXPECT_EQ(notificationAreaFake().balloons[0].title, std::string(62, 'a'));
    EXPECT_EQ(notificationAreaFake().balloons[0].text, std::string(255, 'b'));

    // Here 61 + 2 = 63 bytes fit exactly, so the first character stays and the second goes.
    EXPECT_EQ(clipToBytes(std::string(61, 'a') + "晨雾", 63), std::string(61, 'a') + "晨");
    EXPECT_EQ(clipToBytes("晨雾", 63), "晨雾");
    EXPECT_EQ(clipToBytes("", 63), "");
}

}  // namespace
}  // namespace duskpane
