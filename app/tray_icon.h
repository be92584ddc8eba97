#pragma once

namespace duskpane {

void addTrayIcon();
void removeTrayIcon();
// The shell was restarted and lost its icons.
void onTaskbarCreated();

}  // namespace duskpane
