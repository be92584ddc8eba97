// The master switch as a user sees it: switched off from the tray menu or by
// the hotkey, the real mask windows go and the screen is bright; a foreground
// change while off brings nothing back; switched on again, the masks return
// under the windows in front.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/focus_desk.h"
#include "tests/e2e/tray_driver.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::colourText;
using test_support::describeWindowsDownTo;
using test_support::isAbove;
using test_support::saveScreenshot;
using test_support::screenPixel;
using test_support::waitUntil;
using test_support::windowClass;
using test_support::windowTitle;

namespace {

constexpr DWORD settleMs = 5000;

enum class SwitchWay { TrayMenu, Hotkey };

std::string nameOf(SwitchWay way) { return way == SwitchWay::TrayMenu ? "TrayMenu" : "Hotkey"; }

std::string describe(HWND window) { return windowTitle(window) + " [" + windowClass(window) + "]"; }

// Two windows of class "Shell_TrayWnd" with an empty title meet in the tray
// scene: the desk's taskbar stand-in, which the program must measure, and
// Wine's own small tray window, which shows the icons. The shell library
// hands each icon to the first such window in the z-order, as the program
// takes the first for the taskbar. So Wine's tray window is shown first, by
// an icon of the driver's own, and the stand-in opened above it: the program
// measures the stand-in, and its first icon is lost to it. Then the stand-in
// is sent to the bottom and the "TaskbarCreated" broadcast of a restarted
// shell makes the program add its icon again, now to Wine's tray window. The
// broadcast also has it re-open its masks; it does not take Wine's small tray
// window for a taskbar, so they keep their place, but they are new windows.
class EarlyTrayIcon {
public:
    EarlyTrayIcon() {
        window_ = CreateWindowExA(0, "STATIC", "early tray icon", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        NOTIFYICONDATAA icon = data();
        icon.uFlags = NIF_ICON | NIF_TIP;
        icon.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
        lstrcpyA(icon.szTip, "early tray icon");
        added_ = Shell_NotifyIconA(NIM_ADD, &icon) != FALSE;
    }
    EarlyTrayIcon(const EarlyTrayIcon&) = delete;
    EarlyTrayIcon& operator=(const EarlyTrayIcon&) = delete;
    ~EarlyTrayIcon() {
        remove();
        if (window_) DestroyWindow(window_);
    }
    bool added() const { return added_; }
    bool remove() {
        if (!added_) return true;
        NOTIFYICONDATAA icon = data();
        added_ = Shell_NotifyIconA(NIM_DELETE, &icon) == FALSE;
        return !added_;
    }

private:
    NOTIFYICONDATAA data() const {
        NOTIFYICONDATAA icon{};
        icon.cbSize = sizeof icon;
        icon.hWnd = window_;
        icon.uID = 7;
        return icon;
    }
    HWND window_ = nullptr;
    bool added_ = false;
};

class MasterSwitchE2E : public testing::TestWithParam<SwitchWay> {
protected:
    void SetUp() override {
        const bool tray = GetParam() == SwitchWay::TrayMenu;
        if (tray) {
            earlyIcon.emplace();
            ASSERT_TRUE(earlyIcon->added()) << "the driver could not add a tray icon of its own";
        }
        // Mode 2 has both masks: the dimming backdrop and the overlay above it.
        ASSERT_EQ(desk.start({{"背景效果", "2"}, {"托盘图标", tray ? "1" : "0"}, {"开关热键", "CTRL+F8键"}}), "");
        ASSERT_TRUE(desk.waitForOverlay())
            << "waited 5 s for the overlay window, owned by the backdrop";
        if (tray) {
            ASSERT_EQ(FindWindowA("Shell_TrayWnd", ""), desk.taskbar)
                << "the program would take another window for the taskbar; from the front:"
                << describeWindowsDownTo(desk.taskbar);
            SetWindowPos(desk.taskbar, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ASSERT_TRUE(waitUntil([&] { return FindWindowA("Shell_TrayWnd", "") != desk.taskbar; }, settleMs))
                << "waited 5 s for the taskbar stand-in to go beneath Wine's tray window";
            ASSERT_TRUE(earlyIcon->remove()) << "the driver could not take its own tray icon away";
            PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
            ASSERT_TRUE(waitUntil(
                [&] {
                    const std::vector<HWND> icons = shownTrayIcons();
                    icon = icons.size() == 1 ? icons.front() : nullptr;
                    return icon != nullptr;
                },
                30000))
                << "waited 30 s for the program's tray icon to be the only one";
            const HWND firstBackdrop = desk.masks.backdrop;
            ASSERT_TRUE(waitUntil(
                [&] {
                    desk.findMasks();
                    return desk.masks.backdrop != firstBackdrop && desk.masks.overlay != nullptr;
                },
                settleMs))
                << "waited 5 s for the masks the broadcast re-opens";
        }
    }

    void TearDown() override {
        if (popupMenuOpen()) closePopupMenu();
        desk.close();
    }

    // The way under test, with what it shows of the switch: the menu names
    // what choosing it will do, so the caption before the choice says which
    // way it went.
    void toggle(const std::string& expectedCaption) {
        if (GetParam() == SwitchWay::Hotkey) {
            pressKeys({VK_CONTROL, VK_F8});
            return;
        }
        clickTrayIcon(icon, true);
        const auto menu = waitForPopupMenu(5000);
        ASSERT_FALSE(menu.empty()) << "waited 5 s for the tray menu";
        ASSERT_EQ(menu[0].caption, expectedCaption);
        chooseMenuItem(menu, {0});
        ASSERT_TRUE(waitUntil([] { return !popupMenuOpen(); }, 3000)) << "waited 3 s for the menu to close";
    }

    void bringForward(HWND window) {
        desk.apps.bringForward(window);
        ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == window; }, settleMs))
            << "waited 5 s for " << describe(window) << " to be in front";
    }

    bool masksShown() const {
        return IsWindowVisible(desk.masks.backdrop) != FALSE && IsWindowVisible(desk.masks.overlay) != FALSE;
    }
    bool masksHidden() const { return !IsWindowVisible(desk.masks.backdrop) && !IsWindowVisible(desk.masks.overlay); }

    // A point of the desktop that no target covers, above the taskbar.
    COLORREF bareDesktopPixel() const { return screenPixel(100, 800); }
    void expectOff(const char* when) {
        EXPECT_TRUE(masksHidden()) << when << ": the backdrop and the overlay should be hidden";
        EXPECT_TRUE(waitUntil([&] { return bareDesktopPixel() == colourOf(desktopRgb); }, settleMs))
            << when << ": waited 5 s for the desktop to show undimmed; it reads " << colourText(bareDesktopPixel());
    }

    void screenshot(const std::string& label) {
        saveScreenshot("MasterSwitchE2E-" + nameOf(GetParam()) + "-" + label);
    }

    std::optional<EarlyTrayIcon> earlyIcon;  // with the tray only
    FocusDesk desk;
    HWND icon = nullptr;
};

TEST_P(MasterSwitchE2E, SwitchingOffHidesTheMasksUntilSwitchedOnUnderTheWindowsInFront) {
    HWND editor = desk.openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    HWND browser = desk.openTarget(desk.apps, 1000, 300, 600, 400, "Browser");
    ASSERT_TRUE(editor && browser) << "the helper could not open the targets";
    ASSERT_NO_FATAL_FAILURE(bringForward(editor));
    ASSERT_TRUE(waitUntil([&] { return desk.masksDirectlyBeneath(editor); }, settleMs))
        << "waited 5 s for the masks to lie directly beneath the editor; from the front:"
        << describeWindowsDownTo(desk.masks.backdrop);
    ASSERT_TRUE(waitUntil([&] { return dimmed(bareDesktopPixel()); }, settleMs))
        << "waited 5 s for the desktop to be dimmed; it reads " << colourText(bareDesktopPixel());
    screenshot("1-on");

    ASSERT_NO_FATAL_FAILURE(toggle("临时禁用"));
    ASSERT_TRUE(waitUntil([&] { return masksHidden(); }, settleMs))
        << "waited 5 s for the switch to hide the backdrop and the overlay";
    expectOff("switched off");
    screenshot("2-off");

    // While off the foreground handler does nothing: no mask comes back.
    ASSERT_NO_FATAL_FAILURE(bringForward(browser));
    Sleep(1000);
    expectOff("the browser came forward while off");
    screenshot("3-browser-in-front-while-off");

    ASSERT_NO_FATAL_FAILURE(toggle("重新启用"));
    EXPECT_TRUE(waitUntil([&] { return masksShown(); }, settleMs))
        << "waited 5 s for the switch to show the backdrop and the overlay";
    EXPECT_TRUE(waitUntil([&] { return dimmed(bareDesktopPixel()); }, settleMs))
        << "waited 5 s for the desktop to be dimmed again; it reads " << colourText(bareDesktopPixel());
    // Shown where they were, beneath both windows. Only Wine's own order of the
    // backdrop can tell: Wine maps a window it shows again on top of the X
    // screen, and soon moves a shown pop-up of the program (the overlay) to
    // the top of its own order too, whatever the call asked.
    EXPECT_TRUE(isAbove(editor, desk.masks.backdrop) && isAbove(browser, desk.masks.backdrop))
        << "the backdrop should be back beneath the editor and the browser; from the front:"
        << describeWindowsDownTo(desk.masks.backdrop);
    screenshot("4-on-again");

    // Switched on, the foreground handler works again: the editor, still its
    // last target, leaves the masks alone; the browser, a new one, gets them
    // directly beneath it, and stays bright above the dimmed rest.
    ASSERT_NO_FATAL_FAILURE(bringForward(editor));
    ASSERT_NO_FATAL_FAILURE(bringForward(browser));
    EXPECT_TRUE(waitUntil([&] { return desk.masksDirectlyBeneath(browser); }, settleMs))
        << "waited 5 s for the masks to lie directly beneath the browser; from the front:"
        << describeWindowsDownTo(desk.masks.backdrop);
    EXPECT_TRUE(waitUntil([&] { return screenPixel(1300, 500) == colourOf(targetRgb); }, settleMs))
        << "inside the browser the screen should be its own white; it reads " << colourText(screenPixel(1300, 500));
    EXPECT_TRUE(dimmed(screenPixel(500, 350), targetRgb))
        << "the editor, beneath the masks now, should be dimmed; it reads " << colourText(screenPixel(500, 350));
    screenshot("5-browser-in-front");
}

INSTANTIATE_TEST_SUITE_P(Ways, MasterSwitchE2E, testing::Values(SwitchWay::TrayMenu, SwitchWay::Hotkey),
                         [](const testing::TestParamInfo<SwitchWay>& info) { return nameOf(info.param); });

}  // namespace
}  // namespace duskpane::e2e
