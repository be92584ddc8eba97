/*
 * Checks the hotkey layer against real windows whose own procedure records what reaches it. One
 * helper makes windows of a shared class. The subclassing tests replace that procedure, send or
 * post messages, and compare two logs: ids given to the receivers and messages passed on to the
 * old procedure. The logs are globals, since a window procedure has no other way to reach a test's
 * data, so those tests clear them before they make a window. The registration test uses no log and
 * lets two windows compete for one key combination.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "platform/hotkey.h"
#include "tests/support/message_pump.h"

namespace duskpane {
namespace {

struct SeenMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<SeenMessage> seenByOriginal;
std::vector<std::int32_t> hotkeysReceived;

// Logs only WM_HOTKEY and messages from WM_USER up, so the system's creation and destruction
// traffic stays out of the counts. The unusual answer 0x4242 lets a test see that the old
// procedure's result came back through the replacement.
LRESULT CALLBACK originalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER || message == WM_HOTKEY) {
        seenByOriginal.push_back({message, wParam, lParam});
        return 0x4242;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND makeWindow() {
    // A class name can be registered only once per module, so the flag lets later calls go
    // straight to creating a window.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = originalProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DuskpaneHotkeyTestWindow";
        RegisterClassA(&windowClass);
        registered = true;
    }
    return CreateWindowExA(0, "DuskpaneHotkeyTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

TEST(HotkeySubclass, HotkeysGoToTheReceiverAndEverythingElseToTheOldProcedureUnchanged) {
    seenByOriginal.clear();
    hotkeysReceived.clear();
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    platform::subclassForHotkeys(reinterpret_cast<WindowId>(window),
                                 [](std::int32_t id) { hotkeysReceived.push_back(id); });

    EXPECT_EQ(SendMessageA(window, WM_USER + 7, 0xDEADBEEF, -5), 0x4242);
    SendMessageA(window, WM_HOTKEY, 10086, MAKELPARAM(MOD_CONTROL, VK_F8));
    // The first hotkey message was sent straight to the procedure, this one waits in the queue
    // until it is dispatched, so both ways of delivery are covered and the ids arrive in the order
    // 10086, 7.
    PostMessageA(window, WM_HOTKEY, 7, 0);
    test_support::dispatchQueuedMessages();

    ASSERT_EQ(seenByOriginal.size(), 1u) << "WM_HOTKEY must not reach the old procedure";
    EXPECT_EQ(seenByOriginal[0].message, static_cast<UINT>(WM_USER + 7));
    EXPECT_EQ(seenByOriginal[0].wParam, static_cast<WPARAM>(0xDEADBEEF));
    EXPECT_EQ(seenByOriginal[0].lParam, -5);
    EXPECT_EQ(hotkeysReceived, (std::vector<std::int32_t>{10086, 7}));
    DestroyWindow(window);
}

TEST(SystemHotkey, ACombinationHeldElsewhereIsRefusedUntilReleased) {
    HWND first = makeWindow();
    HWND second = makeWindow();
    const auto firstId = reinterpret_cast<WindowId>(first);
    const auto secondId = reinterpret_cast<WindowId>(second);
    // Both windows use the id 10086. Hotkey ids count per window, so the refusal below can only
    // come from the combination being held.
    ASSERT_TRUE(platform::registerSystemHotkey(firstId, 10086, MOD_CONTROL, VK_F9));
    EXPECT_FALSE(platform::registerSystemHotkey(secondId, 10086, MOD_CONTROL, VK_F9));
    platform::unregisterSystemHotkey(firstId, 10086);
    EXPECT_TRUE(platform::registerSystemHotkey(secondId, 10086, MOD_CONTROL, VK_F9));
    platform::unregisterSystemHotkey(secondId, 10086);
    DestroyWindow(first);
    DestroyWindow(second);
}

std::vector<std::int32_t> hotkeysOfSecondWindow;

// Two windows, each with its own receiver; a second replacement of the first
// window keeps its receiver and does not chain the procedure onto itself.
TEST(HotkeySubclass, EachWindowKeepsItsFirstReceiver) {
    seenByOriginal.clear();
    hotkeysReceived.clear();
    hotkeysOfSecondWindow.clear();
    HWND first = makeWindow();
    HWND second = makeWindow();
    ASSERT_TRUE(first && second);
    platform::subclassForHotkeys(reinterpret_cast<WindowId>(first),
                                 [](std::int32_t id) { hotkeysReceived.push_back(id); });
    platform::subclassForHotkeys(reinterpret_cast<WindowId>(second),
                                 [](std::int32_t id) { hotkeysOfSecondWindow.push_back(id); });
    // Negating the id tells this receiver from the second window's: had it taken over, hotkey 1
    // would be logged as -1.
    platform::subclassForHotkeys(reinterpret_cast<WindowId>(first),
                                 [](std::int32_t id) { hotkeysOfSecondWindow.push_back(-id); });

    SendMessageA(first, WM_HOTKEY, 1, 0);
    SendMessageA(second, WM_HOTKEY, 2, 0);
    EXPECT_EQ(SendMessageA(first, WM_USER + 1, 0, 0), 0x4242);
    EXPECT_EQ(hotkeysReceived, std::vector<std::int32_t>{1});
    EXPECT_EQ(hotkeysOfSecondWindow, std::vector<std::int32_t>{2});
    ASSERT_EQ(seenByOriginal.size(), 1u) << "the message reached the old procedure once, through one replacement";
    EXPECT_EQ(seenByOriginal[0].message, static_cast<UINT>(WM_USER + 1));
    DestroyWindow(first);
    DestroyWindow(second);
}

}  // namespace
}  // namespace duskpane
