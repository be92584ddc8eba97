#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "assets/resource_ids.h"
#include "platform/host_window.h"
#include "platform/notification_area.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

constexpr UINT trayIconId = 1;

// Loaded once at the notification area's small-icon size; the resource holds
// 16, 24 and 32 pixels, so the system picks the one that fits the DPI.
// Shared icons are owned by the system and never destroyed by us.
HICON trayIconImage() {
    static const HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(DUSKPANE_ICON), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    return icon;
}

NOTIFYICONDATAA iconRecord(WindowId owner) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = toHwnd(owner);
    data.uID = trayIconId;
    return data;
}

// Copies at most size - 1 bytes and always ends the field.
template <std::size_t size>
void copyField(char (&field)[size], const std::string& text) {
    const std::size_t length = text.size() < size ? text.size() : size - 1;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

NOTIFYICONDATAA shownIconRecord(WindowId owner, const std::string& tip) {
    NOTIFYICONDATAA data = iconRecord(owner);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = trayCallbackMessage;
    data.hIcon = trayIconImage();
    copyField(data.szTip, tip);
    return data;
}

}  // namespace

NotifyIconAnswer addNotifyIcon(WindowId owner, const std::string& tip) {
    NOTIFYICONDATAA data = shownIconRecord(owner, tip);
    // The request goes to the taskbar with a time-out, which only the last
    // error tells apart from a refusal; cleared first, so that a stale value
    // is not taken for one.
    SetLastError(ERROR_SUCCESS);
    if (Shell_NotifyIconA(NIM_ADD, &data)) return NotifyIconAnswer::Done;
    return GetLastError() == ERROR_TIMEOUT ? NotifyIconAnswer::TimedOut : NotifyIconAnswer::Refused;
}

bool modifyNotifyIcon(WindowId owner, const std::string& tip) {
    NOTIFYICONDATAA data = shownIconRecord(owner, tip);
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

void deleteNotifyIcon(WindowId owner) {
    NOTIFYICONDATAA data = iconRecord(owner);
    Shell_NotifyIconA(NIM_DELETE, &data);
}

bool setNotifyIconVersion(WindowId owner, unsigned version) {
    NOTIFYICONDATAA data = iconRecord(owner);
    data.uVersion = version;
    return Shell_NotifyIconA(NIM_SETVERSION, &data) != FALSE;
}

void showNotifyBalloon(WindowId owner, const std::string& title, const std::string& text, std::int32_t kind,
                       unsigned timeoutMs) {
    NOTIFYICONDATAA data = iconRecord(owner);
    data.uFlags = NIF_INFO;
    copyField(data.szInfoTitle, title);
    copyField(data.szInfo, text);
    data.dwInfoFlags = static_cast<DWORD>(kind);
    data.uTimeout = timeoutMs;
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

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
    HWND window = toHwnd(owner);
    // Without the foreground the menu would stay open after a click elsewhere.
    SetForegroundWindow(window);
    TrackPopupMenu(reinterpret_cast<HMENU>(menu), TPM_RIGHTALIGN, right, top, 0, window, nullptr);
    PostMessageA(window, WM_NULL, 0, 0);
}

}  // namespace duskpane::platform
