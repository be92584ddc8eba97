#include "focus/switch_hotkey.h"

namespace duskpane {

void setUpSwitchHotkey() {}

}  // namespace duskpane
