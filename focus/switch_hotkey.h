#pragma once

namespace duskpane {

// Registers the hotkey of the setting on the host window.
void setUpSwitchHotkey();

}  // namespace duskpane
