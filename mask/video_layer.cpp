#include "mask/video_layer.h"

namespace duskpane {

void createVideoLayer(WindowId) {}
void closeVideoLayer() {}
void pauseOrResumeVideo(bool) {}

}  // namespace duskpane
