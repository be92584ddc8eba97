#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace duskpane::platform {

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
