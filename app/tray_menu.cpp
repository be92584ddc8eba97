#include "app/tray_menu.h"

namespace duskpane {

void hideReloadCommand() {}
void onTrayNotification(unsigned) {}
void onMenuCommand(unsigned) {}

}  // namespace duskpane
