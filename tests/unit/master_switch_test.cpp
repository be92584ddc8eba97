/*
 * Checks the switch that turns the effect off and on from the tray icon. Tray messages and the
 * toggle itself change a flag and a menu caption in the process state, and the notification area
 * fake collects the balloons that tell the user. The caption names what the next click will do, so
 * it reads "disable" while the effect is on, and flag and caption have to change together.
 */
#include <gtest/gtest.h>

#include "app/host_window.h"
#include "app/master_switch.h"
#include "app/process_state.h"
#include "app/tray_menu.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/notification_area_fake.h"

namespace duskpane {
namespace {

using fake::Balloon;
using fake::notificationAreaFake;
using fake::recordedCalls;

constexpr unsigned leftButtonUp = 0x0202;
constexpr unsigned rightButtonUp = 0x0205;

class MasterSwitch : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        processState().host.hostWindow = 0x500;
        // Balloons need a shown icon; one test takes it away again.
        notificationAreaFake().iconShown = true;
        // As after the first rebuild.
        processState().focus.masterSwitch = 1;
        processState().host.switchCommandCaption = "临时禁用";
    }

    static std::string caption() { return processState().host.switchCommandCaption; }
};

const Balloon switchedOff{"Duskpane", "已临时禁用！", 1, 1000};
const Balloon switchedOn{"Duskpane", "已重新启用！", 1, 1000};

TEST_F(MasterSwitch, TogglingTwiceReturnsToOnWithTwoBalloons) {
    toggleMasterSwitch();
    EXPECT_EQ(processState().focus.masterSwitch, 0);
    EXPECT_EQ(caption(), "重新启用");
    toggleMasterSwitch();
    EXPECT_EQ(processState().focus.masterSwitch, 1);
    EXPECT_EQ(caption(), "临时禁用");
    EXPECT_EQ(notificationAreaFake().balloons, (std::vector<Balloon>{switchedOff, switchedOn}));
    // The icon version is set anew before each balloon, not just once.
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {"setNotifyIconVersion 3", "showNotifyBalloon 已临时禁用！",
                                                          "setNotifyIconVersion 3", "showNotifyBalloon 已重新启用！"}));
}

TEST_F(MasterSwitch, ADoubleClickIsTwoReleasesAndEndsWhereItStarted) {
    // Windows sends down, up, double click, up for a double click. Only the releases toggle, so
    // the switch goes 1, 0, 1.
    onTrayNotification(leftButtonUp);
    onTrayNotification(leftButtonUp);
    EXPECT_EQ(processState().focus.masterSwitch, 1);
    EXPECT_EQ(notificationAreaFake().balloons, (std::vector<Balloon>{switchedOff, switchedOn}));
}

TEST_F(MasterSwitch, OnlyTheTwoButtonReleasesDoAnything) {
    // move, left down, left double click, right down, middle up, NIN_SELECT, NIN_KEYSELECT
    for (unsigned message : {0x0200u, 0x0201u, 0x0203u, 0x0204u, 0x0208u, 0x0400u, 0x0401u}) {
        onTrayNotification(message);
    }
    EXPECT_EQ(processState().focus.masterSwitch, 1);
    // Checked before the right button's release, which does record calls.
    EXPECT_TRUE(recordedCalls().empty()) << testing::PrintToString(recordedCalls());
    onTrayNotification(rightButtonUp);
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {"createPopupMenu"}));
}

TEST_F(MasterSwitch, WithoutAnIconTheSwitchWorksButShowsNoBalloon) {
    notificationAreaFake().iconShown = false;
    toggleMasterSwitch();
    EXPECT_EQ(processState().focus.masterSwitch, 0);
    EXPECT_EQ(caption(), "重新启用");
    EXPECT_TRUE(notificationAreaFake().balloons.empty());
}

TEST_F(MasterSwitch, ReloadAfterSwitchingOffTurnsItOnWithoutBalloon) {
    toggleMasterSwitch();
    // The rebuild sets flag and caption itself without going through the toggle, so the one
    // balloon is that of switching off.
    onMenuCommand(commandReloadEffect);
    EXPECT_EQ(processState().focus.masterSwitch, 1);
    EXPECT_EQ(caption(), "临时禁用");
    EXPECT_EQ(notificationAreaFake().balloons, std::vector<Balloon>{switchedOff});
}

TEST_F(MasterSwitch, BeforeTheFirstRebuildTheToggleSwitchesOn) {
    // Until a rebuild has run, the flag is 0 and the caption is neither of the two usual ones. The
    // toggle goes by the flag, so its first use switches on.
    processState().focus.masterSwitch = 0;
    processState().host.switchCommandCaption = "总开关";
    EXPECT_EQ(caption(), "总开关");
    toggleMasterSwitch();
    EXPECT_EQ(processState().focus.masterSwitch, 1);
    EXPECT_EQ(caption(), "临时禁用");
    EXPECT_EQ(notificationAreaFake().balloons, std::vector<Balloon>{switchedOn});
}

}  // namespace
}  // namespace duskpane
