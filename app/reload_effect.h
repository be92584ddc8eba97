#pragma once
#include "platform/types.h"

namespace duskpane {

// Switches the effect on, then rebuilds it; the new masks fade in.
void reloadEffect();
// Measures the screens and their taskbars, makes a new plan of the effect from
// them and the settings held in memory, gets its picture ready and replaces
// the mask windows with the plan's. The master switch stays as it is, and a
// fade running goes on in the new windows. With the masks on the screen in
// front alone, that screen is the one of the window they lie beneath, or else
// of the window in front. The new windows open above every window.
void rebuildEffect();
// The same for a change the user did not ask for (the display layout, a
// taskbar that came late): the new masks end as the old ones were, beneath
// the window they lay beneath, without a flash, or out of sight when they
// were (the desktop or an excluded window in front).
void rebuildEffectInPlace();
// The same, with the masks, when on the screen in front alone, on the screen of `window`.
void rebuildEffectAround(WindowId window);

}  // namespace duskpane
