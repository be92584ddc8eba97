#pragma once
#include "platform/types.h"

namespace duskpane {

// A muted video player drawing into the mask window, opening the in-memory
// background path.
void createVideoLayer(WindowId window);
void closeVideoLayer();
// Every tick of the host timer: paused while a full-screen window is in front.
void pauseOrResumeVideo(bool fullScreenInFront);

}  // namespace duskpane
