#pragma once
#include <cstdint>
#include <string>

#include "mask/mask_state.h"

namespace duskpane {

// The picture bytes made translucent at `opacity` percent and re-encoded as
// PNG; empty when the bytes cannot be decoded. GDI+ is started into the
// imaging record's slot for it and shut down again.
std::string preparePicture(ImagingState& imaging, const std::string& pictureBytes, std::int32_t opacity);

}  // namespace duskpane
