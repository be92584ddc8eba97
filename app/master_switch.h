#pragma once
#include <cstdint>
#include <string>

namespace duskpane {

// Switches the effect off (masks hidden) or on again (masks shown where they
// were), with a balloon saying which. The tray menu, a left click on the icon
// and the hotkey all come here.
void toggleMasterSwitch();

// The caption of the switch in the tray menu names what choosing it will do.
// It follows from masterSwitch alone once the effect has been on, so a rebuild
// of the effect, which sets masterSwitch to 1, needs to change nothing else.
std::string masterSwitchCaption(std::int32_t masterSwitch, bool switchedOffByUser);

}  // namespace duskpane
