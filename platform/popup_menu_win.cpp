#include <windows.h>

#include "platform/popup_menu.h"

namespace duskpane::platform {

namespace {

void appendItems(HMENU menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            break;
        case MenuItem::Kind::Command:
            AppendMenuA(menu, MF_STRING, item.commandId, item.caption.c_str());
            break;
        case MenuItem::Kind::Submenu: {
            HMENU submenu = CreatePopupMenu();
            if (!submenu) break;
            appendItems(submenu, item.children);
            // Appended as a popup item, the submenu is destroyed with its parent.
            AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), item.caption.c_str());
            break;
        }
        }
    }
}

}  // namespace

MenuId createPopupMenu(const std::vector<MenuItem>& items) {
    HMENU menu = CreatePopupMenu();
    if (menu) appendItems(menu, items);
    return reinterpret_cast<MenuId>(menu);
}

void destroyMenu(MenuId menu) { DestroyMenu(reinterpret_cast<HMENU>(menu)); }

ScreenPoint cursorPosition() {
    POINT point{};
    GetCursorPos(&point);
    return ScreenPoint{point.x, point.y};
}

void trackTrayMenu(MenuId menu, WindowId owner, std::int32_t right, std::int32_t top) {
    HWND window = reinterpret_cast<HWND>(owner);
    // Without the foreground the menu would stay open after a click elsewhere.
    SetForegroundWindow(window);
    TrackPopupMenu(reinterpret_cast<HMENU>(menu), TPM_RIGHTALIGN, right, top, 0, window, nullptr);
    PostMessageA(window, WM_NULL, 0, 0);
}

}  // namespace duskpane::platform
