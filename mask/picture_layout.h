#pragma once
#include <cstdint>

#include "platform/types.h"

namespace duskpane {

// How the picture takes the mask rectangle: the values of "图像适配".
enum class PictureFit : std::int32_t {
    Stretch = 0,  // over the whole rectangle, whatever its shape; the orientation tag unread
    Fill = 1,     // covering the rectangle, its shape kept, the overflow cut off evenly
    Fit = 2,      // inside the rectangle, its shape kept, the rest in the band colour
};

// What the picture is drawn with besides its source and opacity.
struct PictureFraming {
    PictureFit fit = PictureFit::Stretch;
    std::uint32_t bandColour = 0;  // 0xBBGGRR beside a fitted picture; 0 with the others
    bool operator==(const PictureFraming&) const = default;
};

// The steps that turn the picture as stored upright, in this order:
// rows become columns, then left and right swap, then top and bottom.
struct Orientation {
    bool transpose = false;
    bool flipX = false;
    bool flipY = false;
    bool operator==(const Orientation&) const = default;
};

// The orientation tag's value (1 to 8) as steps; anything else counts as 1.
Orientation orientationOf(std::int32_t tag);

// Where the one scale draws the picture, worked out in the stored picture's
// own directions: the part of the source it takes, the size it draws that at
// (width and height of the upright picture swapped when the orientation
// transposes), and where the drawn picture lies, upright, in the target.
struct PictureLayout {
    double cropLeft = 0;
    double cropTop = 0;
    double cropWidth = 0;
    double cropHeight = 0;
    PixelSize drawn;
    Orientation orientation;
    PixelSize target;
    PixelSize placed;        // the drawn picture upright
    std::uint32_t left = 0;  // its place in the target
    std::uint32_t top = 0;
};

// Lays a picture of `source` pixels, stored as the tag says, out on `target`
// as `fit` asks. Stretch takes the whole source over the whole target as
// stored. Fill covers the target with the upright picture and takes the
// centred part that fits; Fit draws all of it as large as fits, centred.
PictureLayout layOutPicture(PixelSize source, std::int32_t orientationTag, PictureFit fit, PixelSize target);

}  // namespace duskpane
