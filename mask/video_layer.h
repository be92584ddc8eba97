#pragma once
#include "platform/types.h"

namespace duskpane {

// A muted video player drawing into the mask window, opening the in-memory
// background path. One player is kept across rebuilds: a player taken out of
// the window before that plays the same path at the same screen size moves
// into this window instead.
void createVideoLayer(WindowId window);
// Before `window` is destroyed: a player drawing in it leaves it, still open,
// for the next window of the rebuild to take over.
void detachVideoLayer(WindowId window);
// Closes the player, if there is one.
void closeVideoLayer();
// After a rebuild: a player that no new window took over is closed.
void closeUnusedVideoLayer();
// Every tick of the host timer: paused while a full-screen window is in front.
void pauseOrResumeVideo(bool fullScreenInFront);

}  // namespace duskpane
