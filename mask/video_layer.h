#pragma once
#include <string>

#include "mask/effect_plan.h"
#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// A muted video player drawing the clip into the mask window. One player is
// kept across rebuilds: a player taken out of the window before that plays the
// same path at the same size moves into this window instead.
void createVideoLayer(MaskState& mask, const ClipPlan& clip, WindowId window);
// Before `window` is destroyed: a player drawing in it leaves it, still open,
// for the next window of the rebuild to take over.
void detachVideoLayer(MaskState& mask, WindowId window);
// Closes the player, if there is one.
void closeVideoLayer(MaskState& mask);
// After a rebuild: a player that no new window took over is closed, but for
// one that plays the plan's clip while no screen masked now holds it: that
// one waits, for the periodic check to pause it, and plays on from where it
// stood when its screen is masked again.
void closeUnusedVideoLayer(MaskState& mask);
// Every tick of the host timer, the one place that pauses and plays the clip:
// paused while a full-screen window is in front or while it waits for its
// screen.
void pauseOrResumeVideo(const MaskState& mask, bool fullScreenInFront);

}  // namespace duskpane
