#pragma once
// The notification area and its menus: the tray icon, its balloon, and the
// pop-up menu that the icon opens.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace duskpane::platform {

// The mouse messages the icon reports through the host's tray callback message.
constexpr unsigned leftButtonUpMessage = 0x0202;   // WM_LBUTTONUP
constexpr unsigned rightButtonUpMessage = 0x0205;  // WM_RBUTTONUP

// How the shell answered a request for the icon. A busy shell lets the
// request time out, and may still carry it out once it gets to it.
enum class NotifyIconAnswer { Done, Refused, TimedOut };

// NIM_ADD of the built-in icon with the tip and the tray callback message.
NotifyIconAnswer addNotifyIcon(WindowId owner, const std::string& tip);
// NIM_MODIFY with the same icon, tip and callback message; true when the shell holds the icon.
bool modifyNotifyIcon(WindowId owner, const std::string& tip);
void deleteNotifyIcon(WindowId owner);
// NIM_SETVERSION; false when the owner shows no icon.
bool setNotifyIconVersion(WindowId owner, unsigned version);
// NIM_MODIFY with NIF_INFO. The caller keeps title and text within the fields' sizes.
void showNotifyBalloon(WindowId owner, const std::string& title, const std::string& text, std::int32_t kind,
                       unsigned timeoutMs);

using MenuId = std::uintptr_t;  // an HMENU

// One entry of a popup menu as the program describes it.
struct MenuItem {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    std::string caption;
    unsigned commandId = 0;
    std::vector<MenuItem> children;  // the items of a submenu
    bool operator==(const MenuItem&) const = default;
};

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A popup menu (with its submenus) built from the items; 0 on failure.
MenuId createPopupMenu(const std::vector<MenuItem>& items);
void destroyMenu(MenuId menu);
ScreenPoint cursorPosition();
// Shows the menu for the notification area: brings the owner forward, tracks
// the menu with its right edge at `right` and its top at `top` (the chosen
// command arrives later as WM_COMMAND at the owner), then posts WM_NULL so a
// click elsewhere closes it.
void trackTrayMenu(MenuId menu, WindowId owner, std::int32_t right, std::int32_t top);

}  // namespace duskpane::platform
