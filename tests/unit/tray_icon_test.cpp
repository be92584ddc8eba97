#include <gtest/gtest.h>

#include "app/host_window.h"
#include "app/process_state.h"
#include "app/startup.h"
#include "app/tray_icon.h"
#include "text/gbk_text.h"
#include "tests/unit/fake/controls_fake.h"
#include "tests/unit/fake/fake_platform.h"

namespace duskpane {
namespace {

using fake::Balloon;
using fake::controlsFake;
using fake::platformFake;

class TrayIcon : public testing::Test {
protected:
    void SetUp() override {
        fake::resetPlatformFake();
        fake::resetControlsFake();
        releaseProcessState();
    }

    static int addedIcons() {
        int count = 0;
        for (const std::string& call : platformFake().calls) count += call.rfind("addNotifyIcon", 0) == 0 ? 1 : 0;
        return count;
    }

    static bool retrying() { return platformFake().runningTimers.count(trayRetryTimer) > 0; }

    // Ticks the retry timer until it stops, at most `limit` times; the number of ticks.
    static int tickWhileRetrying(int limit = 100) {
        int ticks = 0;
        while (retrying() && ticks < limit) {
            platformFake().hostHandlers.timer(trayRetryTimer);
            ++ticks;
        }
        return ticks;
    }

    // The adds and modifies of the icon, as "add" and "modify", in order.
    static std::vector<std::string> iconRequests() {
        std::vector<std::string> requests;
        for (const std::string& call : platformFake().calls) {
            if (call.rfind("addNotifyIcon", 0) == 0) requests.push_back("add");
            if (call.rfind("modifyNotifyIcon", 0) == 0) requests.push_back("modify");
        }
        return requests;
    }
};

using Answer = platform::NotifyIconAnswer;
using ScriptedAdd = fake::ControlsFake::ScriptedAdd;

TEST_F(TrayIcon, StartUpShowsTheIconWithItsTipBeforeTheHook) {
    runProgram();
    EXPECT_TRUE(controlsFake().iconShown);
    EXPECT_EQ(controlsFake().iconTip, "Duskpane 2.1 - 晨雾小筑");
    EXPECT_TRUE(fake::callsInOrder(platformFake().calls, {"readProfileString 配置项目 调试参数 10240",
                                                          "addNotifyIcon Duskpane 2.1 - 晨雾小筑", "hookWinEvents 3..3"}))
        << testing::PrintToString(platformFake().calls);
}

TEST_F(TrayIcon, ARestartedShellGetsTheIconBack) {
    runProgram();
    controlsFake().iconShown = false;  // the old taskbar took it away
    platformFake().hostHandlers.taskbarCreated();
    EXPECT_TRUE(controlsFake().iconShown);
    EXPECT_EQ(addedIcons(), 2);
}

TEST_F(TrayIcon, AnIconRefusedAtLogOnComesWithTheTaskbar) {
    controlsFake().shellAcceptsIcons = false;
    runProgram();
    EXPECT_FALSE(controlsFake().iconShown);
    controlsFake().shellAcceptsIcons = true;
    platformFake().hostHandlers.taskbarCreated();
    EXPECT_TRUE(controlsFake().iconShown);
}

TEST_F(TrayIcon, NoIconIsEverAddedWhenTheSettingIsOff) {
    platformFake().profileValues["托盘图标"] = "0";
    runProgram();
    platformFake().hostHandlers.taskbarCreated();
    platformFake().hostHandlers.destroying();
    EXPECT_EQ(addedIcons(), 0);
    EXPECT_FALSE(fake::callsInOrder(platformFake().calls, {"deleteNotifyIcon"}));
}

TEST_F(TrayIcon, AfterShutDownRemovedItATaskbarBroadcastAddsNothing) {
    runProgram();
    platformFake().hostHandlers.destroying();
    EXPECT_FALSE(controlsFake().iconShown);
    platformFake().hostHandlers.taskbarCreated();
    EXPECT_FALSE(controlsFake().iconShown);
    EXPECT_EQ(addedIcons(), 1);
}

// A refused add is simply made again; one that timed out may have gone
// through, and adding an icon the shell already holds would fail for good.
TEST_F(TrayIcon, ARefusedOrTimedOutAddIsRetriedEveryTwoSecondsModifyingFirstAfterATimeOut) {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        controlsFake().nextAdds.assign(c.adds.begin(), c.adds.end());
        runProgram();
        ASSERT_TRUE(retrying());
        EXPECT_EQ(platformFake().runningTimers[trayRetryTimer], 2000u);
        tickWhileRetrying();
        EXPECT_EQ(iconRequests(), c.requests);
        EXPECT_TRUE(controlsFake().iconShown);
        EXPECT_EQ(controlsFake().iconTip, "Duskpane 2.1 - 晨雾小筑");
        EXPECT_FALSE(retrying()) << "the icon is there: no more retries";
    }
}

TEST_F(TrayIcon, RetriesGiveUpAfterAMinuteAndATaskbarBroadcastStartsThemAgain) {
    controlsFake().shellAcceptsIcons = false;
    runProgram();
    const int ticks = tickWhileRetrying();
    EXPECT_EQ(addedIcons(), 1 + 30) << "30 retries, 2 s apart";
    EXPECT_LE(ticks, 31) << "the last tick finds the minute up";
    EXPECT_FALSE(retrying());
    EXPECT_FALSE(controlsFake().iconShown);

    // A new taskbar gets the icon and, if busy, a minute of its own.
    platformFake().hostHandlers.taskbarCreated();
    EXPECT_EQ(addedIcons(), 32);
    ASSERT_TRUE(retrying());
    platformFake().hostHandlers.timer(trayRetryTimer);
    controlsFake().shellAcceptsIcons = true;
    tickWhileRetrying();
    EXPECT_EQ(addedIcons(), 34);
    EXPECT_TRUE(controlsFake().iconShown);
    EXPECT_FALSE(retrying());
}

TEST_F(TrayIcon, ATaskbarBroadcastThatBringsTheIconEndsTheRetries) {
    controlsFake().shellAcceptsIcons = false;
    runProgram();
    platformFake().hostHandlers.timer(trayRetryTimer);
    controlsFake().shellAcceptsIcons = true;
    platformFake().hostHandlers.taskbarCreated();
    EXPECT_TRUE(controlsFake().iconShown);
    EXPECT_FALSE(retrying());
    EXPECT_EQ(addedIcons(), 3);
}

// Once the icon is not wanted (removed at shut-down or restart, or never
// asked for) neither a late tick nor a new taskbar brings it back.
TEST_F(TrayIcon, RetriesStopOnceTheIconIsNoLongerWanted) {
    for (const char* trayIconSetting : {"1", "0"}) {
        SCOPED_TRACE(std::string("托盘图标=") + trayIconSetting);
        SetUp();
        platformFake().profileValues["托盘图标"] = trayIconSetting;
        controlsFake().shellAcceptsIcons = false;
        runProgram();
        const bool wanted = std::string(trayIconSetting) == "1";
        const int addsBefore = addedIcons();
        EXPECT_EQ(addsBefore, wanted ? 1 : 0);
        EXPECT_EQ(retrying(), wanted) << "a refused icon is retried only while it is wanted";
        platformFake().hostHandlers.destroying();
        EXPECT_FALSE(retrying());
        controlsFake().shellAcceptsIcons = true;
        platformFake().hostHandlers.timer(trayRetryTimer);
        platformFake().hostHandlers.taskbarCreated();
        EXPECT_EQ(addedIcons(), addsBefore);
        EXPECT_FALSE(controlsFake().iconShown);
        EXPECT_FALSE(retrying());
    }
}

TEST_F(TrayIcon, TheRetryTimerAndThePeriodicCheckEachRunTheirOwnRoutine) {
    platformFake().profileValues["背景效果"] = "5";
    controlsFake().shellAcceptsIcons = false;
    runProgram();
    ASSERT_EQ(platformFake().runningTimers,
              (std::map<unsigned, unsigned>{{periodicCheckTimer, 1000}, {trayRetryTimer, 2000}}));
    controlsFake().now.hour += 1;  // a wake from sleep, as the periodic check would see it
    const auto wakeHandled = [] { return fake::callsInOrder(platformFake().calls, {"preciseWait 3000"}); };

    platformFake().calls.clear();
    platformFake().hostHandlers.timer(trayRetryTimer);
    EXPECT_EQ(addedIcons(), 1);
    EXPECT_FALSE(wakeHandled());

    platformFake().calls.clear();
    platformFake().hostHandlers.timer(periodicCheckTimer);
    EXPECT_EQ(addedIcons(), 0);
    EXPECT_TRUE(wakeHandled());
}

TEST_F(TrayIcon, BalloonKindsOutsideTheSystemsFourBecomeInformation) {
    controlsFake().iconShown = true;
    for (std::int32_t kind : {-1, 0, 1, 2, 3, 4, 1000}) showBalloon(processState().host.hostWindow, "T", "x", kind, 1000);
    std::vector<std::int32_t> shown;
    for (const Balloon& balloon : controlsFake().balloons) shown.push_back(balloon.kind);
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 0, 1, 2, 3, 1, 1}));
}

TEST_F(TrayIcon, BalloonTextsAreClippedToTheirFieldsWithoutSplittingACharacter) {
    controlsFake().iconShown = true;
    const std::string longTitle = std::string(62, 'a') + "晨雾";  // 62 + 4 bytes
    const std::string longText = std::string(300, 'b');
    showBalloon(processState().host.hostWindow, longTitle, longText, 1, 1000);
    ASSERT_EQ(controlsFake().balloons.size(), 1u);
    EXPECT_EQ(controlsFake().balloons[0].title, std::string(62, 'a'));
    EXPECT_EQ(controlsFake().balloons[0].text, std::string(255, 'b'));

    EXPECT_EQ(clipToBytes(std::string(61, 'a') + "晨雾", 63), std::string(61, 'a') + "晨");
    EXPECT_EQ(clipToBytes("晨雾", 63), "晨雾");
    EXPECT_EQ(clipToBytes("", 63), "");
}

}  // namespace
}  // namespace duskpane
