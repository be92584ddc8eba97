#include "tests/e2e/focus_desk.h"

#include <algorithm>

#include "tests/support/deadline_wait.h"
#include "tests/support/performance_counter.h"
#include "tests/support/screens.h"
#include "tests/support/target_app_client.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::counterTicksToMs;
using test_support::isAbove;
using test_support::monitorRects;
using test_support::performanceCounter;
using test_support::TargetApp;
using test_support::TargetWindowLayout;
using test_support::visibleWindowBelow;
using test_support::waitUntil;

// Wine 10 finishes showing a hidden window only when the program next reads
// its X events, and then puts it at the top of the z-order: the masks, shown
// again for a new target, would end above the target the program has just
// raised. A switch delay of 1.5 s lets the program read those events while
// it waits, before it raises the target, as Windows does at once.
std::string focusSettingsText(const SettingValues& overrides) {
    SettingValues values = {
        {"背景效果", "0"}, {"背景图像", "1"}, {"背景颜色", "0"}, {"背景透明", "60"},
        {"窗口闪烁", "0"}, {"底栏闪烁", "0"}, {"开机启动", "0"}, {"托盘图标", "0"},
        {"排除进程", "3"}, {"进程列表", "ABC.EXE|LISTED.EXE"}, {"开关热键", "0"}, {"切换延迟", std::to_string(deskSwitchDelayMs)},
        {"底栏隐藏", "0"}, {"显示方式", "1"}, {"调试参数", "1"},
    };
    // A key not among these is added at the end.
    for (const auto& [key, value] : overrides) {
        const auto entry = std::find_if(values.begin(), values.end(), [&](const auto& e) { return e.first == key; });
        if (entry == values.end()) {
            values.emplace_back(key, value);
        } else {
            entry->second = value;
        }
    }
    std::string text = "[配置项目]";
    for (const auto& [key, value] : values) text += "\r\n" + key + "=" + value;
    return text;
}

COLORREF colourOf(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

bool dimmed(COLORREF colour, std::uint32_t undimmedRgb) {
    const COLORREF bright = colourOf(undimmedRgb);
    return GetRValue(colour) * 10 <= GetRValue(bright) * 6 && GetGValue(colour) * 10 <= GetGValue(bright) * 6 &&
           GetBValue(colour) * 10 <= GetBValue(bright) * 6;
}

std::string FocusDesk::start(const SettingValues& settings, bool expectMasks) {
    keepWindowsFromTheWindowManager();
    screenWidth = GetSystemMetrics(SM_CXSCREEN);
    screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (!shell.start()) return "waited 15 s for the helper that stands in for the shell";
    if (!apps.start()) return "waited 15 s for the helper that opens target windows";
    // A desktop and a taskbar on each screen, the primary's named as the
    // shell's own. Windows' desktop window spans every screen, but Wine shows
    // a window across two screens on the primary alone: a further screen gets
    // a desktop of its own. Not topmost: Wine would not restack a window
    // raised beneath a topmost one on the screen.
    const std::vector<RECT> screens = monitorRects();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const RECT& screen = screens[i];
        const bool primary = i == 0;
        TargetWindowLayout layout;
        layout.kind = TargetWindowLayout::Kind::Popup;
        layout.rgb = desktopRgb;
        layout.className = primary ? "Progman" : "DuskpaneDesktop";
        layout.title = primary ? "Program Manager" : "";
        layout.left = screen.left;
        layout.top = screen.top;
        layout.width = screen.right - screen.left;
        layout.height = screen.bottom - screen.top;
        HWND screensDesktop = shell.open(layout);
        layout.kind = TargetWindowLayout::Kind::Tool;
        layout.rgb = taskbarRgb;
        layout.className = primary ? "Shell_TrayWnd" : "Shell_SecondaryTrayWnd";
        layout.title = "";
        layout.top = screen.bottom - taskbarHeight;
        layout.height = taskbarHeight;
        HWND screensTaskbar = shell.open(layout);
        if (!screensDesktop || !screensTaskbar) {
            return "the stand-ins for the desktop and the taskbar of the screen at x " + std::to_string(screen.left) +
                   " did not open";
        }
        if (primary) {
            desktop = screensDesktop;
            taskbar = screensTaskbar;
        } else {
            secondaryTaskbars.push_back(screensTaskbar);
        }
    }

    program.writeSettings(focusSettingsText(settings));
    const LONGLONG startedAt = performanceCounter();
    if (!program.start()) return "could not start Duskpane.exe from " + program.folder();
    host = program.waitForHostWindow();
    if (!host) return "waited 15 s for the host window";
    if (!expectMasks) return std::string();
    if (!waitUntil(
            [&] {
                findMasks();
                return masks.backdrop != nullptr;
            },
            15000)) {
        return "waited 15 s for the backdrop window, a window of the program owned by its host window";
    }
    // In the picture modes the backdrop shows only once its picture is
    // decoded and drawn at the screen's size, a second or more under
    // emulation (a 24-megapixel photograph far longer).
    if (!waitUntil([&] { return IsWindowVisible(masks.backdrop) != FALSE; }, 60000)) {
        return "waited 60 s for the backdrop window to be shown";
    }
    firstMaskShownMs = counterTicksToMs(performanceCounter() - startedAt);
    return std::string();
}

HWND FocusDesk::openTarget(TargetApp& app, int left, int top, int width, int height, const std::string& title,
                           HWND owner, const std::string& className, TargetWindowLayout::Kind kind) {
    TargetWindowLayout layout;
    layout.kind = owner ? TargetWindowLayout::Kind::Dialog : kind;
    layout.rgb = targetRgb;
    layout.className = className;
    layout.title = title;
    layout.left = left;
    layout.top = top;
    layout.width = width;
    layout.height = height;
    layout.owner = owner;
    return app.open(layout);
}

bool FocusDesk::masksDirectlyBeneath(HWND target) const {
    if (!IsWindowVisible(masks.backdrop)) return false;
    HWND below = visibleWindowBelow(target);
    if (masks.overlay) {
        if (below != masks.overlay) return false;
        below = visibleWindowBelow(masks.overlay);
    }
    return below == masks.backdrop;
}

bool FocusDesk::windowInFrontIsClear(HWND front) const {
    for (HWND mask : {masks.backdrop, masks.overlay}) {
        if (!mask) continue;
        if ((GetWindowLongA(mask, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) return false;
        if (IsWindowVisible(mask) && !isAbove(front, mask)) return false;
    }
    return true;
}

bool FocusDesk::waitForOverlay() {
    return waitUntil(
        [&] {
            findMasks();
            return masks.overlay != nullptr;
        },
        5000);
}

}  // namespace duskpane::e2e
