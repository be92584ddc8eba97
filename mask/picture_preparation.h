#pragma once
#include <cstdint>
#include <vector>

#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

enum class PictureOutcome {
    Prepared,  // drawn anew
    Kept,      // the one held was made from the same and for the same
    Empty,     // no picture: none named, unreadable, undecodable, or too large
};

// Makes the mask record's prepared pictures the one `source` names, one for
// each of `sizes`, drawn on it as `framing` says (stretched; or, turned
// upright as its orientation tag says, filling the rectangle or fitted inside
// it) with every alpha scaled by `opacity` percent; the outcome for each
// size, in their order. A picture held is kept when it was made from the same
// built-in picture, or the same file unchanged (same path, size and last
// write: a file whose tag changed was written anew), with the same framing,
// at the same opacity and size; the others go first, and each size still
// missing is decoded anew, once, at the smallest size the codec reaches that
// still covers what is drawn. A picture that cannot be read or decoded, one
// of more than largestPicturePixels pixels or a side longer than
// longestPictureSide, one that would be shrunk more than largestShrink times
// either way, and a size whose surface or drawing finds no memory, leave that
// size empty. Throws nothing: with no memory even for the list of outcomes,
// it answers an empty list.
std::vector<PictureOutcome> preparePictures(MaskState& mask, const PictureSource& source, std::int32_t opacity,
                                            const std::vector<PixelSize>& sizes,
                                            const PictureFraming& framing = {}) noexcept;
// The picture prepared at `size`; null when there is none.
const PreparedPicture* preparedPictureAt(const MaskState& mask, PixelSize size);
// The size a picture is prepared at for a mask rectangle; an extent below zero is none.
PixelSize pictureSizeOf(const MaskRect& rect);

}  // namespace duskpane
