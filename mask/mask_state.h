#pragma once
#include <cstdint>
#include <string>

#include "mask/dwm_helper.h"
#include "mask/effect_plan.h"
#include "mask/png_control.h"
#include "mask/prepared_picture.h"
#include "platform/desktop_composition.h"
#include "platform/types.h"

namespace duskpane {

// The mask windows, what they show and where: the effect as it is drawn now.
struct MaskState {
    // The plan of the last rebuild, replaced whole by the next one; the open
    // windows are built from it.
    EffectPlan plan;
    WindowId backdropWindow = 0;
    WindowId overlayWindow = 0;
    // The share of its own opacity each mask window shows: 1 but while the
    // masks fade in or out. Windows opened by a rebuild start at it.
    double opacityFraction = 1.0;
    // In the picture modes: the picture at the mask rectangle's size, kept
    // across rebuilds that would prepare the same again.
    PreparedPicture preparedPicture;
    PictureOrigin preparedFrom;
    PngControl backdropSurface;  // shows the prepared picture on the backdrop window
    platform::BlurBehindRecord blurBehindRecord;  // refilled before each blur-behind call
    DwmHelper dwmHelper;
    std::int32_t videoPlayer = 0;  // the video-player library's handle; 0 while there is none
    // Of that player, kept across rebuilds: the path it opened, the size it
    // was made with, and the mask window it draws in (0 between a window's
    // end and the next one).
    std::string videoPath;
    std::int32_t videoWidth = 0;
    std::int32_t videoHeight = 0;
    WindowId videoWindow = 0;
};

}  // namespace duskpane
