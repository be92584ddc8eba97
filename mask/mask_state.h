#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mask/dwm_helper.h"
#include "mask/effect_plan.h"
#include "mask/png_control.h"
#include "mask/prepared_picture.h"
#include "platform/desktop_composition.h"
#include "platform/types.h"

namespace duskpane {

// The mask windows of one screen; 0 for a window not open.
struct ScreenWindows {
    WindowId backdropWindow = 0;
    WindowId overlayWindow = 0;
    PngControl backdropSurface;  // shows the prepared picture on the backdrop window
};

// A picture prepared at one mask rectangle's size, and what it was made from.
struct SizedPicture {
    PreparedPicture picture;
    PictureOrigin origin;
};

// The mask windows, what they show and where: the effect as it is drawn now.
struct MaskState {
    // The plan of the last rebuild, replaced whole by the next one; the open
    // windows are built from it.
    EffectPlan plan;
    // The windows of each of the plan's screens, in the plan's order. Sized
    // before the first window opens, as the windows' handlers hold an index.
    std::vector<ScreenWindows> screens;
    // The share of its own opacity each mask window shows: 1 but while the
    // masks fade in or out. Windows opened by a rebuild start at it.
    double opacityFraction = 1.0;
    // In the picture modes: one picture for each size of mask rectangle, kept
    // across rebuilds that would prepare the same again.
    std::vector<SizedPicture> pictures;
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
    // Left without a window by a rebuild that masked another screen than the
    // clip's: the periodic check keeps it paused until a window takes it again.
    bool videoParked = false;
};

}  // namespace duskpane
