#pragma once
#include <cstdint>

#include "mask/mask_state.h"

namespace duskpane {

// Shows every mask window of the effect at `fraction` (0 clear, 1 as the plan
// has it) of its own opacity, and keeps the fraction for windows opened
// later. A constant alpha is scaled; a picture is handed over again with its
// constant alpha scaled, its own per-pixel alpha kept. A frosted layer has no
// alpha of its own: it shows and hides with the masks.
void setMasksOpacityFraction(MaskState& mask, double fraction);

}  // namespace duskpane
