#pragma once
#include <cstddef>

#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// Shows the picture prepared at `size` on the backdrop window of the plan's
// screen `screen` as a per-pixel-alpha layered picture, at the masks' opacity
// fraction; with none prepared at
// that size the layered window shows nothing.
void showBackdropPicture(MaskState& mask, std::size_t screen, PixelSize size);

}  // namespace duskpane
