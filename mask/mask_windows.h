#pragma once
#include <cstdint>

#include "mask/effect_plan.h"
#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// Opens the mask windows of the plan's primary screen: the backdrop owned by
// `owner`, whose creation handler opens the overlay where the plan has one,
// each placed at the screen's mask rectangle and filled as its layer says.
// Modal: the owner is disabled and a nested message loop runs until the
// backdrop is closed. The mask record follows the windows for as long as
// they exist.
void openBackdropWindow(MaskState& mask, const EffectPlan& plan, WindowId owner,
                        bool modal);
// Destroys the overlay, then the backdrop, whichever exist.
void destroyMaskWindows(MaskState& mask);
// Shows or hides the open mask windows.
void setMasksVisible(const MaskState& mask, bool show);

// The creation and destruction handlers of the two mask windows.
void onBackdropCreated(MaskState& mask, const EffectPlan& plan);
void onOverlayCreated(MaskState& mask, const EffectPlan& plan);
void onBackdropDestroying(MaskState& mask);
void onOverlayDestroying(MaskState& mask);

// The constant alpha for an opacity percentage.
std::int32_t percentToAlpha(std::int32_t percent);
// Click-through with a constant alpha.
void setLayeredAlpha(WindowId window, std::int32_t alpha);
// Click-through on keeps the extended style it replaces in the window property
// "transparent_tmp"; off puts that style back.
void setClickThrough(WindowId window, bool on);

}  // namespace duskpane
