/*
 * Checks the tray menu in three steps: the tree that trayMenuTree builds, how popUpTrayMenu shows
 * it, and what onMenuCommand does with a chosen id. The tests share the global process state,
 * which the fixture fills by hand because no program start is run. Menus are compared as whole
 * trees, commands by the calls they leave in the record.
 */
#include <gtest/gtest.h>

#include "app/host_window.h"
#include "app/process_state.h"
#include "app/tray_menu.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"
#include "tests/unit/fake/notification_area_fake.h"

namespace duskpane {
namespace {

using fake::filesFake;
using fake::notificationAreaFake;
using fake::recordedCalls;
using platform::MenuItem;
using Kind = MenuItem::Kind;

// Appears in the call record in decimal, as 1280.
constexpr WindowId host = 0x500;

class TrayMenu : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        // The caption, the switch and the window come from a start that these tests skip; without
        // a window here, quitting would have nothing to destroy.
        processState().host.hostWindow = host;
        processState().focus.masterSwitch = 1;
    }
};

MenuItem item(const char* caption, unsigned id) { return {Kind::Command, caption, id, {}}; }
const MenuItem separator{Kind::Separator, "", 0, {}};

TEST_F(TrayMenu, TheTreeHoldsSixItemsAndTheSettingsSubmenu) {
    const std::vector<MenuItem> expected = {
        item("临时禁用", 101),
        separator,
        {Kind::Submenu, "功能配置", 0, {item("重载效果", 102), separator, item("编辑配置", 103), item("重启程序", 104)}},
        separator,
        item("关于程序", 105),
        item("退出程序", 106),
    };
    // With false the reload command stays in. The ids 101 to 106 are the ones onMenuCommand
    // receives, so tree and handler must agree on them.
    EXPECT_EQ(trayMenuTree("临时禁用", false), expected);
}

TEST_F(TrayMenu, TheModalDisplayModeLeavesReloadAndItsSeparatorOut) {
    filesFake().profileValues["显示方式"] = "0";
    processState().settings.displayMode = 0;
    ProcessState& state = processState();
    // Leaves its mark in the tray state, from which popUpTrayMenu then builds the menu.
    hideReloadCommand(state.tray);
    popUpTrayMenu(state.host.switchCommandCaption, state.tray, state.host.hostWindow);
    const auto& menu = notificationAreaFake().lastMenu;
    // The top level keeps its six entries, separators included; just the submenu shrinks, from
    // four to two. Its separator must go too, or it would stand first with nothing above it.
    ASSERT_EQ(menu.size(), 6u);
    EXPECT_EQ(menu[2].children, (std::vector<MenuItem>{item("编辑配置", 103), item("重启程序", 104)}));
}

TEST_F(TrayMenu, PopsUpAtTheCursorWithTheCurrentCaption) {
    processState().focus.masterSwitch = 0;
    processState().host.switchCommandCaption = "重新启用";
    notificationAreaFake().cursor = {1700, 1050};
    const ProcessState& state = processState();
    popUpTrayMenu(state.host.switchCommandCaption, state.tray, state.host.hostWindow);
    EXPECT_EQ(notificationAreaFake().lastMenu[0].caption, "重新启用");
    // The menu opens 5 pixels left of and above the cursor: 1700,1050 becomes 1695,1045. The same
    // handle, 13056, is tracked and then destroyed, so no menu is left behind.
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {"createPopupMenu", "cursorPosition",
                                                          "trackTrayMenu 13056 1280 1695,1045", "destroyMenu 13056"}))
        << testing::PrintToString(recordedCalls());
}

TEST_F(TrayMenu, CommandsOpenTheSettingsThePageOrEndTheProgram) {
    const struct {
        unsigned command;
        const char* call;
    } cases[] = {
        {commandEditSettings, "shellOpen .\\Duskpane.ini"},
        {commandAbout, "shellOpen https://duskpane.github.io/"},
        {commandQuit, "destroyWindow 1280"},
    };
    for (const auto& c : cases) {
        recordedCalls().clear();
        onMenuCommand(c.command);
        // Compares the whole record, so a command that made a second call would fail as well.
        EXPECT_EQ(recordedCalls(), std::vector<std::string>{c.call}) << c.command;
    }
}

TEST_F(TrayMenu, TheSwitchCommandTogglesAndUnknownCommandsDoNothing) {
    // SetUp left the switch at 1, so one toggle gives 0.
    onMenuCommand(commandToggleMasterSwitch);
    EXPECT_EQ(processState().focus.masterSwitch, 0);
    recordedCalls().clear();
    // 0 and 999 lie outside the ids 101 to 106 and must change neither the switch nor the record.
    onMenuCommand(0);
    onMenuCommand(999);
    EXPECT_EQ(processState().focus.masterSwitch, 0);
    EXPECT_TRUE(recordedCalls().empty());
}

}  // namespace
}  // namespace duskpane
