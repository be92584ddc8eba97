#pragma once

namespace duskpane {

// Switches the effect off (masks hidden) or on again (masks shown where they
// were), fading as "淡入淡出" says, with a balloon saying which, and renames the switch in the tray menu
// after what choosing it will do next. The tray menu, a left click on the icon
// and the hotkey all come here.
void toggleMasterSwitch();

// Registers the hotkey of the setting "开关热键" on the host window; its key
// press toggles the master switch.
void setUpSwitchHotkey();

}  // namespace duskpane
