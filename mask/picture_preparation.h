#pragma once
#include <cstdint>

#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

enum class PictureOutcome {
    Prepared,  // drawn anew
    Kept,      // the one held was made from the same and for the same
    Empty,     // no picture: none named, unreadable, undecodable, or too large
};

// Makes the mask record's prepared picture the one `source` names, stretched
// over `size` with every alpha scaled by `opacity` percent. The picture held
// is kept when it was made from the same built-in picture, or the same file
// unchanged (same path, size and last write), at the same opacity and size;
// anything else is decoded anew, once, at the smallest size the codec reaches
// that still covers `size`. A picture that cannot be read or decoded, or has
// more than largestPicturePixels pixels, leaves the record empty.
PictureOutcome preparePicture(MaskState& mask, const PictureSource& source, std::int32_t opacity, PixelSize size);

}  // namespace duskpane
