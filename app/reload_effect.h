#pragma once

namespace duskpane {

// Switches the effect on, then rebuilds it.
void reloadEffect();
// Measures the screen and the taskbar into the mask rectangle, gets the
// picture or the video path ready and re-opens the mask windows, from the
// settings held in memory. The master switch stays as it is.
void rebuildEffect();

}  // namespace duskpane
