#pragma once
#include <string>
#include <vector>

#include "app/tray_icon.h"
#include "platform/notification_area.h"
#include "platform/types.h"

namespace duskpane {

inline constexpr const char* projectPageAddress = "https://duskpane.github.io/";

// Leaves "重载效果" and its separator out of the popup menu.
void hideReloadCommand(TrayState& tray);

// The popup as it stands: the switch under its current caption, and the
// reload command only while it is not hidden.
std::vector<platform::MenuItem> trayMenuTree(const std::string& switchCaption, bool reloadCommandHidden);
// Pops the menu up at the cursor; its commands come back to the host window.
void popUpTrayMenu(const std::string& switchCaption, const TrayState& tray, WindowId hostWindow);
void openSettingsForEditing();

}  // namespace duskpane
