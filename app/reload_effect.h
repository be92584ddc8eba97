#pragma once

namespace duskpane {

// Switches the effect on, then rebuilds it.
void reloadEffect();
// Measures the screens and their taskbars, makes a new plan of the effect from
// them and the settings held in memory, gets its picture ready and replaces
// the mask windows with the plan's. The master switch stays as it is.
void rebuildEffect();

}  // namespace duskpane
