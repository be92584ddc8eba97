#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_driver.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/target_app_client.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::TargetApp;
using test_support::TargetWindowLayout;
using test_support::visibleWindowsFrontToBack;
using test_support::waitUntil;
using test_support::windowTitle;

namespace {

// A cold start in a fresh prefix on a busy machine can take a while.
constexpr DWORD startTimeoutMs = 30000;

// Mode 0 keeps the masks plain; the tray is what is under test here.
const std::string plainSettings = "[配置项目]\r\n背景效果=0\r\n托盘图标=1\r\n";

class TrayE2E : public testing::Test {
protected:
    void start(const std::string& settings) {
        program.writeSettings(settings);
        ASSERT_TRUE(program.start()) << "could not start Duskpane.exe in " << program.folder();
        host = program.waitForHostWindow(startTimeoutMs);
        ASSERT_NE(host, nullptr) << "waited 30 s for the host window";
        icon = waitForTrayIcon(startTimeoutMs);
        ASSERT_NE(icon, nullptr) << "waited 30 s for the tray icon";
    }

    std::vector<ShownMenuItem> openMenu() {
        clickTrayIcon(icon, true);
        return waitForPopupMenu(5000);
    }

    // The caption of the first menu item, read from the open menu, which is closed again.
    std::string switchCaption() {
        const auto menu = openMenu();
        if (menu.empty()) return "(no menu within 5 s)";
        closePopupMenu();
        return menu[0].caption;
    }

    void TearDown() override { program.close(host); }

    ProgramUnderTest program;
    HWND host = nullptr;
    HWND icon = nullptr;
};

std::vector<std::string> captionsOf(const std::vector<ShownMenuItem>& items) {
    std::vector<std::string> captions;
    for (const ShownMenuItem& item : items) captions.push_back(item.caption);
    return captions;
}

TEST_F(TrayE2E, LeftClicksSwitchTheEffectOffAndOnWithBalloonsAndCaptions) {
    ASSERT_NO_FATAL_FAILURE(start(plainSettings));
    EXPECT_EQ(switchCaption(), "临时禁用") << "the first activation switched the effect on";

    clickTrayIcon(icon, false);
    EXPECT_TRUE(waitForBalloon("已临时禁用！", 10000)) << "waited 10 s for the switch-off balloon";
    EXPECT_EQ(switchCaption(), "重新启用");

    clickTrayIcon(icon, false);
    EXPECT_TRUE(waitForBalloon("已重新启用！", 10000)) << "waited 10 s for the switch-on balloon";
    EXPECT_EQ(switchCaption(), "临时禁用");
}

TEST_F(TrayE2E, TheMenuHoldsTheSixItemsAndTheSettingsSubmenu) {
    ASSERT_NO_FATAL_FAILURE(start(plainSettings));
    // Mid-screen, the menu has room to sit where it is asked to.
    const POINT cursor{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    SetCursorPos(cursor.x, cursor.y);
    const auto menu = openMenu();
    RECT placed{};
    GetWindowRect(FindWindowA("#32768", nullptr), &placed);
    EXPECT_EQ(placed.right, cursor.x - 5) << "the menu's right edge lies 5 pixels left of the cursor";
    EXPECT_EQ(placed.top, cursor.y - 5) << "the menu's top lies 5 pixels above the cursor";
    ASSERT_EQ(captionsOf(menu), (std::vector<std::string>{"临时禁用", "", "功能配置", "", "关于程序", "退出程序"}));
    EXPECT_EQ(captionsOf(menu[2].children), (std::vector<std::string>{"重载效果", "", "编辑配置", "重启程序"}));
    closePopupMenu();
}

TEST_F(TrayE2E, TheModalDisplayModeLeavesReloadAndItsSeparatorOut) {
    ASSERT_NO_FATAL_FAILURE(start(plainSettings + "显示方式=0\r\n"));
    const auto menu = openMenu();
    ASSERT_EQ(menu.size(), 6u) << "waited 5 s for the menu";
    EXPECT_EQ(captionsOf(menu[2].children), (std::vector<std::string>{"编辑配置", "重启程序"}));
    closePopupMenu();
}

TEST_F(TrayE2E, ReloadAfterSwitchingOffSwitchesOnWithoutABalloon) {
    ASSERT_NO_FATAL_FAILURE(start(plainSettings));
    clickTrayIcon(icon, false);
    ASSERT_TRUE(waitForBalloon("已临时禁用！", 10000)) << "waited 10 s for the switch-off balloon";

    const auto menu = openMenu();
    ASSERT_EQ(menu.size(), 6u) << "waited 5 s for the menu";
    chooseMenuItem(menu, {2, 0});
    EXPECT_TRUE(waitUntil([] { return !popupMenuOpen(); }, 3000)) << "the menu should close on the choice";
    EXPECT_EQ(switchCaption(), "临时禁用");
    // The shell shows a balloon two seconds after it is asked for; give it twice that.
    EXPECT_FALSE(waitForBalloon("已重新启用！", 4000)) << "a rebuild shows no balloon";
}

TEST_F(TrayE2E, QuitEndsTheProcessAndTakesTheIconAway) {
    ASSERT_NO_FATAL_FAILURE(start(plainSettings));
    const auto menu = openMenu();
    ASSERT_EQ(menu.size(), 6u) << "waited 5 s for the menu";
    chooseMenuItem(menu, {5});
    DWORD exitCode = 1234;
    ASSERT_TRUE(program.waitForExit(10000, exitCode)) << "waited 10 s for the process to end";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(waitUntil([] { return !trayIconShown(); }, 5000)) << "waited 5 s for the icon to go";
}

std::vector<HWND> visibleWindowsTitled(const std::string& part) {
    std::vector<HWND> found;
    for (HWND window : visibleWindowsFrontToBack()) {
        if (windowTitle(window).find(part) != std::string::npos) found.push_back(window);
    }
    return found;
}

// The editor is whatever the system associates with .ini files (Wine's notepad here).
TEST_F(TrayE2E, EditSettingsOpensTheSettingsFileInAnEditor) {
    ASSERT_NO_FATAL_FAILURE(start(plainSettings));
    const auto menu = openMenu();
    ASSERT_EQ(menu.size(), 6u) << "waited 5 s for the menu";
    chooseMenuItem(menu, {2, 2});
    std::vector<HWND> editors;
    EXPECT_TRUE(waitUntil([&] { return !(editors = visibleWindowsTitled("Duskpane.ini")).empty(); }, 20000))
        << "waited 20 s for a window titled with Duskpane.ini";
    for (HWND editor : editors) {
        DWORD editorProcess = 0;
        GetWindowThreadProcessId(editor, &editorProcess);
        EXPECT_NE(editorProcess, program.processId()) << "the file opens in another program";
        PostMessageA(editor, WM_CLOSE, 0, 0);
    }
}

// A restarted shell has lost every icon and says so with "TaskbarCreated".
// Our shell is not restarted: the driver takes the icon away itself (the
// program's icon is its host window's icon number 1) and broadcasts the message.
TEST_F(TrayE2E, ATaskbarBroadcastBringsALostIconBack) {
    ASSERT_NO_FATAL_FAILURE(start(plainSettings));
    NOTIFYICONDATAA lost{};
    lost.cbSize = sizeof lost;
    lost.hWnd = host;
    lost.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &lost));
    ASSERT_TRUE(waitUntil([] { return !trayIconShown(); }, 5000)) << "waited 5 s for the icon to go";

    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_NE(waitForTrayIcon(10000), nullptr) << "waited 10 s for the icon to come back";
}

// Early in a log-on the taskbar may exist while the shell still turns the
// icon away. Shell_NotifyIcon sends its request to the first "Shell_TrayWnd"
// it finds: a stand-in of ours, made before the program starts and so above
// Wine's own tray, refuses the first two requests and hands later ones on to
// Wine's tray. Wine awaits the shell's answer without a time-out, so the
// modify that follows a timed-out add cannot be brought about here.
TEST_F(TrayE2E, AnIconTheBusyShellRefusesAtFirstIsAskedForAgainUntilItShows) {
    TargetApp shell;
    ASSERT_TRUE(shell.start()) << "waited 15 s for the helper that stands in for the shell";
    TargetWindowLayout layout;
    layout.kind = TargetWindowLayout::Kind::Tool;
    layout.className = "Shell_TrayWnd";
    layout.title = "";
    layout.width = 1;
    layout.height = 1;
    HWND busyShell = shell.open(layout);
    ASSERT_NE(busyShell, nullptr);
    ASSERT_TRUE(shell.refuseTrayRequests(busyShell, 2));

    program.writeSettings(plainSettings);
    ASSERT_TRUE(program.start()) << "could not start Duskpane.exe in " << program.folder();
    host = program.waitForHostWindow(startTimeoutMs);
    ASSERT_NE(host, nullptr) << "waited 30 s for the host window";
    icon = waitForTrayIcon(startTimeoutMs);
    EXPECT_NE(icon, nullptr) << "waited 30 s for the tray icon";
    EXPECT_EQ(shell.trayRequestsReceived(busyShell, NIM_ADD), 3) << "two adds refused, the third handed on";

    // Two more retry periods: the icon is there, so nothing more is asked.
    Sleep(5000);
    EXPECT_EQ(shell.trayRequestsReceived(busyShell, NIM_ADD), 3);
    EXPECT_EQ(shell.trayRequestsReceived(busyShell, NIM_MODIFY), 0) << "a refusal is no time-out";
    EXPECT_TRUE(trayIconShown());
}

TEST_F(TrayE2E, WithoutTheIconSettingNoIconEverShows) {
    program.writeSettings("[配置项目]\r\n背景效果=0\r\n托盘图标=0\r\n");
    ASSERT_TRUE(program.start());
    host = program.waitForHostWindow(startTimeoutMs);
    ASSERT_NE(host, nullptr) << "waited 30 s for the host window";
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_EQ(waitForTrayIcon(3000), nullptr);
}

}  // namespace
}  // namespace duskpane::e2e
