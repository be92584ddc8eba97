#include "app/tray_icon.h"

namespace duskpane {

void addTrayIcon() {}
void removeTrayIcon() {}
void onTaskbarCreated() {}

}  // namespace duskpane
