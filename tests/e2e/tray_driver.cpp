#include "tests/e2e/tray_driver.h"

#include "tests/e2e/program_under_test.h"

namespace duskpane::e2e {

namespace {

constexpr UINT getMenuHandleMessage = 0x01E1;  // MN_GETHMENU

struct ClassSearch {
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK collectVisibleOfClass(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<ClassSearch*>(context);
    if (IsWindowVisible(window) && windowClass(window) == search->className) search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> visibleTopLevelWindowsOfClass(const char* className) {
    ClassSearch search{className, {}};
    EnumWindows(collectVisibleOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND findTrayIcon() {
    for (HWND tray : visibleTopLevelWindowsOfClass("Shell_TrayWnd")) {
        HWND icon = FindWindowExA(tray, nullptr, "__wine_tray_icon", nullptr);
        if (icon && IsWindowVisible(icon)) return icon;
    }
    return nullptr;
}

std::vector<ShownMenuItem> readMenu(HMENU menu) {
    std::vector<ShownMenuItem> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        ShownMenuItem item;
        char caption[256] = {};
        GetMenuStringA(menu, i, caption, sizeof caption, MF_BYPOSITION);
        item.caption = caption;
        if (HMENU submenu = GetSubMenu(menu, i)) {
            item.children = readMenu(submenu);
        } else {
            const UINT id = GetMenuItemID(menu, i);
            item.commandId = id == static_cast<UINT>(-1) ? 0 : id;
        }
        items.push_back(item);
    }
    return items;
}

// Down from no selection lands on the first item that is not a separator.
int downPressesTo(const std::vector<ShownMenuItem>& items, int position) {
    int presses = 0;
    for (int i = 0; i <= position && i < static_cast<int>(items.size()); ++i) {
        if (!items[i].caption.empty()) ++presses;
    }
    return presses;
}

}  // namespace

bool trayIconShown() { return findTrayIcon() != nullptr; }

HWND waitForTrayIcon(DWORD timeoutMs) {
    HWND icon = nullptr;
    waitUntil([&] { return (icon = findTrayIcon()) != nullptr; }, timeoutMs);
    return icon;
}

void clickTrayIcon(HWND icon, bool rightButton) {
    const LPARAM centre = MAKELPARAM(8, 8);
    PostMessageA(icon, rightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, rightButton ? MK_RBUTTON : MK_LBUTTON, centre);
    PostMessageA(icon, rightButton ? WM_RBUTTONUP : WM_LBUTTONUP, 0, centre);
}

bool waitForBalloon(const std::string& text, DWORD timeoutMs) {
    return waitUntil(
        [&] {
            for (HWND tip : visibleTopLevelWindowsOfClass("tooltips_class32")) {
                char shown[512] = {};
                SendMessageTimeoutA(tip, WM_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown), SMTO_ABORTIFHUNG,
                                    1000, nullptr);
                if (text == shown) return true;
            }
            return false;
        },
        timeoutMs);
}

bool popupMenuOpen() { return !visibleTopLevelWindowsOfClass("#32768").empty(); }

std::vector<ShownMenuItem> waitForPopupMenu(DWORD timeoutMs) {
    std::vector<ShownMenuItem> items;
    waitUntil(
        [&] {
            for (HWND menuWindow : visibleTopLevelWindowsOfClass("#32768")) {
                DWORD_PTR menu = 0;
                SendMessageTimeoutA(menuWindow, getMenuHandleMessage, 0, 0, SMTO_ABORTIFHUNG, 1000, &menu);
                if (menu) items = readMenu(reinterpret_cast<HMENU>(menu));
                if (!items.empty()) return true;
            }
            return false;
        },
        timeoutMs);
    return items;
}

void pressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void chooseMenuItem(const std::vector<ShownMenuItem>& menu, const std::vector<int>& path) {
    const std::vector<ShownMenuItem>* level = &menu;
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        // An opened submenu starts with its first item selected.
        const int presses = downPressesTo(*level, path[depth]) - (depth == 0 ? 0 : 1);
        for (int i = 0; i < presses; ++i) {
            pressKeys({VK_DOWN});
            Sleep(50);
        }
        const ShownMenuItem& item = (*level)[static_cast<std::size_t>(path[depth])];
        if (depth + 1 < path.size()) {
            pressKeys({VK_RIGHT});
            Sleep(200);
            level = &item.children;
        }
    }
    pressKeys({VK_RETURN});
}

void closePopupMenu() {
    pressKeys({VK_ESCAPE});
    waitUntil([] { return !popupMenuOpen(); }, 3000);
}

}  // namespace duskpane::e2e
