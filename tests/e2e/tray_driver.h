#pragma once
// Drives the notification area, popup menus and the keyboard from outside the
// program, as a user would.
#include <windows.h>

#include <string>
#include <vector>

namespace duskpane::e2e {

// The window that shows the program's tray icon: under Wine, outside virtual-
// desktop mode, each icon is a child of class "__wine_tray_icon" of Wine's own
// "Shell_TrayWnd". nullptr on timeout.
HWND waitForTrayIcon(DWORD timeoutMs);
bool trayIconShown();
// Every icon shown, whichever program added it.
std::vector<HWND> shownTrayIcons();
// Presses and releases a mouse button over the icon.
void clickTrayIcon(HWND icon, bool rightButton);

// True once a balloon with this text is on screen (Wine draws balloons as
// tooltip windows of the shell's process).
bool waitForBalloon(const std::string& text, DWORD timeoutMs);

// One item of an open popup menu, read from outside.
struct ShownMenuItem {
    std::string caption;  // empty for a separator
    UINT commandId = 0;   // 0 for separators and submenus
    std::vector<ShownMenuItem> children;
};
// The items of the popup menu the program has open; empty on timeout.
std::vector<ShownMenuItem> waitForPopupMenu(DWORD timeoutMs);
// Chooses an item of the open menu by keyboard: `path` gives the position of
// the item at each level (separators counted).
void chooseMenuItem(const std::vector<ShownMenuItem>& menu, const std::vector<int>& path);
void closePopupMenu();
bool popupMenuOpen();

// Key presses through the system's input queue.
void pressKeys(const std::vector<WORD>& keys);

}  // namespace duskpane::e2e
