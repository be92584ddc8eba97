#pragma once

#include "mask/mask_state.h"

namespace duskpane {

// Shows the prepared picture on the backdrop window as a per-pixel-alpha
// layered picture, at the masks' opacity fraction; with none prepared the
// layered window shows nothing.
void showBackdropPicture(MaskState& mask);

}  // namespace duskpane
