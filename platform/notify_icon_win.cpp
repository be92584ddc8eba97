#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "assets/resource_ids.h"
#include "platform/host_window.h"
#include "platform/notify_icon.h"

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
    data.hWnd = reinterpret_cast<HWND>(owner);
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

}  // namespace duskpane::platform
