#pragma once
#include <string>
#include <vector>

#include "platform/notification_area.h"

namespace duskpane {

// The commands of the tray menu, as WM_COMMAND brings them back.
enum MenuCommand : unsigned {
    commandToggleMasterSwitch = 101,
    commandReloadEffect,
    commandEditSettings,
    commandRestartProgram,
    commandAbout,
    commandQuit,
};

inline constexpr const char* projectPageAddress = "https://duskpane.github.io/";

// Leaves "重载效果" and its separator out of the popup menu.
void hideReloadCommand();
void onTrayNotification(unsigned mouseMessage);
void onMenuCommand(unsigned commandId);

// The popup as it stands: the switch under its current caption, and the
// reload command only while it is not hidden.
std::vector<platform::MenuItem> trayMenuTree(const std::string& switchCaption, bool reloadCommandHidden);
void popUpTrayMenu();
void openSettingsForEditing();

}  // namespace duskpane
