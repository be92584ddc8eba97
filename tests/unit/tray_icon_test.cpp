#include <gtest/gtest.h>

#include "app/process_state.h"
#include "app/startup.h"
#include "app/tray_icon.h"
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
};

TEST_F(TrayIcon, StartUpShowsTheIconWithItsTipBeforeTheHook) {
    runProgram();
    EXPECT_TRUE(controlsFake().iconShown);
    EXPECT_EQ(controlsFake().iconTip, "Duskpane 2.1 - 晨雾小筑");
    EXPECT_TRUE(fake::callsInOrder(platformFake().calls, {"readProfileString 配置项目 调试参数 10240",
                                                          "addNotifyIcon Duskpane 2.1 - 晨雾小筑", "hookAllWinEvents"}))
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

TEST_F(TrayIcon, BalloonKindsOutsideTheSystemsFourBecomeInformation) {
    controlsFake().iconShown = true;
    for (std::int32_t kind : {-1, 0, 1, 2, 3, 4, 1000}) showBalloon("T", "x", kind, 1000);
    std::vector<std::int32_t> shown;
    for (const Balloon& balloon : controlsFake().balloons) shown.push_back(balloon.kind);
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 0, 1, 2, 3, 1, 1}));
}

TEST_F(TrayIcon, BalloonTextsAreClippedToTheirFieldsWithoutSplittingACharacter) {
    controlsFake().iconShown = true;
    const std::string longTitle = std::string(62, 'a') + "晨雾";  // 62 + 4 bytes
    const std::string longText = std::string(300, 'b');
    showBalloon(longTitle, longText, 1, 1000);
    ASSERT_EQ(controlsFake().balloons.size(), 1u);
    EXPECT_EQ(controlsFake().balloons[0].title, std::string(62, 'a'));
    EXPECT_EQ(controlsFake().balloons[0].text, std::string(255, 'b'));

    EXPECT_EQ(clipToBytes(std::string(61, 'a') + "晨雾", 63), std::string(61, 'a') + "晨");
    EXPECT_EQ(clipToBytes("晨雾", 63), "晨雾");
    EXPECT_EQ(clipToBytes("", 63), "");
}

}  // namespace
}  // namespace duskpane
