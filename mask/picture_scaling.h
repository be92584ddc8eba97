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

// The longest side a picture shown may have, across or down. JPEG and GIF
// store none longer, and the panoramas phones and stitching programs make
// stay well under it (20,000 to 40,000 pixels around); a longer one within
// the pixel count would be a strip under 1,832 pixels high. It holds a row of
// the picture to 256 KB and the rows read at a time to 4 MB.
constexpr std::uint32_t longestPictureSide = 65'535;

// How many times smaller a picture may be drawn along either direction. A
// drawn pixel then averages at most this many source pixels and one more,
// whose weights' rounding (half a unit each, 65 in all) stays below the
// heaviest one's share (126 of 16,384): none of them can turn negative, as
// they did beyond some 200 source pixels. The first-pass rows held for one
// drawn row stay as few. A side of longestPictureSide still reaches a mask
// 512 pixels long; no screen is smaller.
constexpr std::uint32_t largestShrink = 128;

// The largest surface a picture is drawn into, in either direction and in
// all: twice a 16K screen, and about the most a 32-bit process finds in one
// piece.
constexpr std::uint32_t longestSurfaceSide = 65'535;
constexpr std::uint64_t largestSurfaceBytes = std::uint64_t{1} << 30;

// True for a size that cannot be shown: no pixels, a side longer than
// longestPictureSide, or more pixels than largestPicturePixels.
bool unshowableSize(PixelSize size);

// True for a surface size that cannot be drawn into: no pixels, or larger
// than longestSurfaceSide or largestSurfaceBytes.
bool unusableSurfaceSize(PixelSize size);

// True when scalePicture can draw a picture of `source` pixels as the layout
// places it: the picture showable, the target usable, something drawn, and
// the part taken at most largestShrink times what it is drawn at, each way.
bool drawableLayout(PixelSize source, const PictureLayout& layout);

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
// source rows the layout takes in bands, top to bottom, once; false, before
// reading any, for a layout that is not drawable, and false when a read
// failed.
bool scalePicture(PixelSize source, bool opaque, const PictureRowReader& readRows, const PictureLayout& layout,
                  std::int32_t opacity, std::uint32_t bandColour, std::uint8_t* targetPixels,
                  std::int32_t targetStride);

}  // namespace duskpane
