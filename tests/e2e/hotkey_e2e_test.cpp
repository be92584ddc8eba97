/*
 * Starts the program with a given hotkey setting and checks from outside which combinations it
 * holds, by trying to register them, and what a simulated key press does, by the tray balloon. The
 * host window and tray icon are awaited first, so that probes and presses meet a program that is
 * up.
 */
#include <gtest/gtest.h>

#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_driver.h"

namespace duskpane::e2e {
namespace {

// Hotkeys are system-wide: a combination the program holds cannot be
// registered by the driver, one it does not hold can.
bool combinationFree(UINT modifiers, UINT key) {
    if (!RegisterHotKey(nullptr, 0x5A5A, modifiers, key)) return false;
    // Kept, the combination would stay with the driver's thread and the next program started could
    // not register it.
    UnregisterHotKey(nullptr, 0x5A5A);
    return true;
}

struct Started {
    ProgramUnderTest program;
    HWND host = nullptr;

    // A failed start leaves host null, which each test asserts on.
    explicit Started(const std::string& hotkey) {
        program.writeSettings("[配置项目]\r\n背景效果=0\r\n托盘图标=1\r\n开关热键=" + hotkey + "\r\n");
        if (program.start()) host = program.waitForHostWindow(30000);
    }
    // Runs on a failed assertion too, and ends each loop round's program before the next starts.
    ~Started() { program.close(host); }
};

TEST(HotkeyE2E, CtrlF8SwitchesTheEffectOffAndOn) {
    Started started("CTRL+F8键");
    ASSERT_NE(started.host, nullptr) << "waited 30 s for the host window";
    ASSERT_NE(waitForTrayIcon(30000), nullptr) << "waited 30 s for the tray icon";
    EXPECT_FALSE(combinationFree(MOD_CONTROL, VK_F8)) << "the program should hold CTRL+F8";

    pressKeys({VK_CONTROL, VK_F8});
    EXPECT_TRUE(waitForBalloon("已临时禁用！", 10000)) << "waited 10 s for the switch-off balloon";
    pressKeys({VK_CONTROL, VK_F8});
    EXPECT_TRUE(waitForBalloon("已重新启用！", 10000)) << "waited 10 s for the switch-on balloon";
}

TEST(HotkeyE2E, NoneAndAnUnknownModifierRegisterNothing) {
    for (const char* hotkey : {"0", "WIN+F8键", "ctrl+F8键"}) {
        Started started(hotkey);
        ASSERT_NE(started.host, nullptr) << hotkey << ": waited 30 s for the host window";
        ASSERT_NE(waitForTrayIcon(30000), nullptr) << hotkey << ": waited 30 s for the tray icon";
        EXPECT_TRUE(combinationFree(MOD_CONTROL, VK_F8)) << hotkey;
        EXPECT_TRUE(combinationFree(MOD_WIN, VK_F8)) << hotkey;
        // Bare F8 would be taken if an unknown modifier were merely dropped.
        EXPECT_TRUE(combinationFree(0, VK_F8)) << hotkey;
        pressKeys({VK_CONTROL, VK_F8});
        EXPECT_FALSE(waitForBalloon("已临时禁用！", 4000)) << hotkey << ": the key press switched the effect";
    }
}

}  // namespace
}  // namespace duskpane::e2e
