#pragma once
#include <cstdint>
#include <string>

#include "app/mask_fade.h"
#include "focus/switch_hotkey.h"
#include "platform/types.h"

namespace duskpane {

// Switches the effect off (masks hidden) or on again (masks shown where they
// were), fading as "淡入淡出" says, with a balloon on the host window's icon
// saying which, and renames the switch in the tray menu after what choosing
// it will do next. The tray menu, a left click on the icon and the hotkey all
// come here.
void toggleMasterSwitch(std::int32_t& masterSwitch, std::string& switchCaption, const MaskFader& fader);

// Registers the hotkey of the setting "开关热键" on the host window; its key
// press runs `onPress`, and the window's WM_HOTKEY goes to `receiver`.
void setUpSwitchHotkey(HotkeyTable& table, WindowId hostWindow, const std::string& hotkeyText, void (*onPress)(),
                       HotkeyReceiver receiver);

}  // namespace duskpane
