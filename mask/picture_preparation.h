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

// Makes the mask record's prepared picture the one `source` names, drawn on
// `size` as `framing` says (stretched; or, turned upright as its orientation
// tag says, filling the rectangle or fitted inside it) with every alpha
// scaled by `opacity` percent. The picture held is kept when it was made from
// the same built-in picture, or the same file unchanged (same path, size and
// last write: a file whose tag changed was written anew), with the same
// framing, at the same opacity and size; anything else is decoded anew,
// once, at the smallest size the codec reaches that still covers what is
// drawn. A picture that cannot be read or decoded, or has more than
// largestPicturePixels pixels, leaves the record empty.
PictureOutcome preparePicture(MaskState& mask, const PictureSource& source, std::int32_t opacity, PixelSize size,
                              const PictureFraming& framing = {});

}  // namespace duskpane
