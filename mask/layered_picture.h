#pragma once

#include "mask/mask_state.h"

namespace duskpane {

// Shows the prepared picture on the backdrop window as a per-pixel-alpha layered picture.
void showBackdropPicture(MaskState& mask, const ImagingState& imaging);

}  // namespace duskpane
