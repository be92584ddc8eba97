#pragma once

namespace duskpane {

// Leaves "重载效果" and its separator out of the popup menu.
void hideReloadCommand();
void onTrayNotification(unsigned mouseMessage);
void onMenuCommand(unsigned commandId);

}  // namespace duskpane
