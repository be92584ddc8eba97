#pragma once

namespace duskpane {

// Switches the effect off (masks hidden) or on again (masks shown where they
// were), with a balloon saying which, and renames the switch in the tray menu
// after what choosing it will do next. The tray menu, a left click on the icon
// and the hotkey all come here.
void toggleMasterSwitch();

}  // namespace duskpane
