#pragma once
#include <cstdint>

#include "mask/fade_ramp.h"
#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// How often a fade steps. Each step reads its level from the clock, so a
// late tick catches up instead of making the fade last longer.
constexpr unsigned fadeStepMs = 15;

// The masks fading in as the effect is switched on, or out as it is switched off.
struct FadeState {
    FadeRamp ramp;
    bool timerRunning = false;
    // Set by a reload until its new windows open: the rise starts then, so
    // that a picture slow to prepare takes nothing of it.
    bool waitsForMasks = false;
};

// What a fade reads and writes: its record, the masks it shows, the host
// window whose timer steps it, and "淡入淡出" as the file gives it.
struct MaskFader {
    FadeState& fade;
    MaskState& mask;
    WindowId hostWindow;
    std::int32_t fadeMsSetting;
};

// Switched on: the masks are shown and rise from where they stand to their
// own opacity over "淡入淡出"; a fade out still running turns back.
void fadeMasksIn(const MaskFader& fader);
// Switched off: the masks sink from where they stand to clear over
// "淡入淡出", then hide; a fade in still running turns back.
void fadeMasksOut(const MaskFader& fader);
// A reload: the masks go clear now, the rebuild that follows opens its
// windows clear, and they rise from the moment they open.
void fadeRebuiltMasksIn(const MaskFader& fader);
// The rebuild is about to open its windows: a reload's rise starts now.
void onMasksOpening(const MaskFader& fader);
void onFadeTimerTick(const MaskFader& fader);

}  // namespace duskpane
