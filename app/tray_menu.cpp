/*
 * Builds the popup menu of the tray icon as a tree of plain values and shows it at the cursor. The
 * entries depend only on the caption and the flag passed in, so the tree can be had without
 * showing a menu. Each popup builds its tree afresh from the tray state, turns it into a platform
 * menu, tracks that and destroys it.
 */
#include "app/tray_menu.h"

#include "app/host_ids.h"
#include "app/settings.h"
#include "platform/notification_area.h"
#include "platform/shell.h"
#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

using platform::MenuItem;

MenuItem command(const char* caption, unsigned id) { return MenuItem{MenuItem::Kind::Command, caption, id, {}}; }
MenuItem separator() { return MenuItem{MenuItem::Kind::Separator, "", 0, {}}; }

// The menu's right edge and top stay this far left of and above the cursor.
constexpr std::int32_t cursorGap = 5;

}  // namespace

void hideReloadCommand(TrayState& tray) { tray.reloadCommandHidden = true; }

std::vector<MenuItem> trayMenuTree(const std::string& switchCaption, bool reloadCommandHidden) {
    MenuItem settings{MenuItem::Kind::Submenu, "功能配置", 0, {}};
    // The separator comes and goes with the command, so the submenu has four entries or two and
    // never opens with a stray line.
    if (!reloadCommandHidden) {
        settings.children.push_back(command("重载效果", commandReloadEffect));
        settings.children.push_back(separator());
    }
    settings.children.push_back(command("编辑配置", commandEditSettings));
    settings.children.push_back(command("重启程序", commandRestartProgram));
    return {
        MenuItem{MenuItem::Kind::Command, switchCaption, commandToggleMasterSwitch, {}},
        separator(),
        settings,
        separator(),
        command("关于程序", commandAbout),
        command("退出程序", commandQuit),
    };
}

void popUpTrayMenu(const std::string& switchCaption, const TrayState& tray, WindowId hostWindow) {
    const platform::MenuId menu = platform::createPopupMenu(trayMenuTree(switchCaption, tray.reloadCommandHidden));
    const platform::ScreenPoint cursor = platform::cursorPosition();
    platform::trackTrayMenu(menu, hostWindow, cursor.x - cursorGap, cursor.y - cursorGap);
    // The menu belongs to this one popup; without this call each popup would leave one behind.
    platform::destroyMenu(menu);
}

// Relative on purpose: the current directory is the program's folder.
void openSettingsForEditing() { platform::shellOpen(std::string(".\\") + settingsFileName); }

}  // namespace duskpane
