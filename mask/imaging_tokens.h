#pragma once

#include "mask/mask_state.h"

namespace duskpane {

// Starts GDI+ into the picture preparation's token slot unless it holds a
// token already; true when the slot holds one afterwards.
bool startImaging(ImagingState& imaging);
// Shuts the token in the slot down and empties the slot; false when it was empty.
bool stopImaging(ImagingState& imaging);

}  // namespace duskpane
