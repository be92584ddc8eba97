#pragma once

namespace duskpane {

// Switches the effect on, then rebuilds it; the new masks fade in.
void reloadEffect();
// Measures the screen and the taskbar, makes a new plan of the effect from
// them and the settings held in memory, gets its picture ready and replaces
// the mask windows with the plan's. The master switch stays as it is, and a
// fade running goes on in the new windows.
void rebuildEffect();

}  // namespace duskpane
