#pragma once

namespace duskpane {

// Switches the effect on, measures the screen and rebuilds the mask windows.
void reloadEffect();

}  // namespace duskpane
