#pragma once
#include <cstddef>
#include <cstdint>

#include "mask/effect_plan.h"
#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// Opens the mask windows of each of the plan's screens: the screen's backdrop
// owned by `owner`, whose creation handler opens the screen's overlay where
// the plan has one, each placed at its screen's mask rectangle and filled as
// its layer says. Modal: the owner is disabled and a nested message loop runs
// until the first screen's backdrop is closed. The mask record follows the
// windows for as long as they exist.
void openMaskWindows(MaskState& mask, const EffectPlan& plan, WindowId owner, bool modal);
// Destroys each screen's overlay, then its backdrop, whichever exist.
void destroyMaskWindows(MaskState& mask);
// Shows or hides the open mask windows of every screen.
void setMasksVisible(const MaskState& mask, bool show);
// Whether the masks are out: the first screen's backdrop open and shown.
bool masksShown(const MaskState& mask);

// The creation and destruction handlers of the two mask windows of the plan's screen `screen`.
void onBackdropCreated(MaskState& mask, const EffectPlan& plan, std::size_t screen);
void onOverlayCreated(MaskState& mask, const EffectPlan& plan, std::size_t screen);
void onBackdropDestroying(MaskState& mask, std::size_t screen);
void onOverlayDestroying(MaskState& mask, std::size_t screen);

// Click-through with a constant alpha.
void setLayeredAlpha(WindowId window, std::int32_t alpha);
// Click-through on keeps the extended style it replaces in the window property
// "transparent_tmp"; off puts that style back.
void setClickThrough(WindowId window, bool on);

}  // namespace duskpane
