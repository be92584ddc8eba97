#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "mask/picture_layout.h"
#include "platform/types.h"

namespace duskpane {

// Beyond this many pixels a picture is not shown: decoding it would take
// longer and more memory than a background is worth.
constexpr std::uint64_t largestPicturePixels = 120'000'000;

// True for a size that cannot be shown: no pixels, or more than the largest.
bool unshowableSize(PixelSize size);

// Of the sizes the codec can decode to itself (the full size always among
// them), the smallest that still covers `target` in both directions, so that
// the one scale after it never enlarges what was decoded smaller.
PixelSize chooseDecodeSize(PixelSize full, PixelSize target, const std::vector<PixelSize>& native);

// Fills `count` rows from row `first` of the decoded picture as 32-bit BGRA,
// not premultiplied, rows `stride` bytes apart; false when the codec fails.
using PictureRowReader =
    std::function<bool(std::uint32_t first, std::uint32_t count, std::uint8_t* rows, std::int32_t stride)>;

// Draws the picture into the target as the layout places it, sampled where
// GDI+ sampled a stretched picture, interpolated, and averaged over what a
// large shrink passes over; each pixel's alpha scaled by the opacity
// percentage as the picture preparation always did, and written
// premultiplied, as a per-pixel-alpha layered window takes it. Each drawn
// pixel goes straight to its upright place, so that a turned picture needs no
// copy of its own. What the drawn picture leaves of the target gets
// `bandColour` (0xBBGGRR) at the picture's scaled alpha. `opaque` says that
// every source alpha is 255, so colours need no weighting by it. Reads the
// source rows the layout takes in bands, top to bottom, once; false when a
// read failed.
bool scalePicture(PixelSize source, bool opaque, const PictureRowReader& readRows, const PictureLayout& layout,
                  std::int32_t opacity, std::uint32_t bandColour, std::uint8_t* targetPixels,
                  std::int32_t targetStride);

}  // namespace duskpane
