#include "mask/picture_layout.h"

#include <algorithm>
#include <cmath>

namespace duskpane {

namespace {

// b × numerator ÷ denominator to the nearest whole pixel, at least one and at most `limit`.
std::uint32_t scaledLength(std::uint32_t b, std::uint32_t numerator, std::uint32_t denominator, std::uint32_t limit) {
    const double length = std::round(static_cast<double>(b) * numerator / denominator);
    return static_cast<std::uint32_t>(std::clamp(length, 1.0, static_cast<double>(limit)));
}

}  // namespace

Orientation orientationOf(std::int32_t tag) {
    switch (tag) {
    case 2: return {false, true, false};  // mirrored left to right
    case 3: return {false, true, true};   // a half turn
    case 4: return {false, false, true};  // mirrored top to bottom
    case 5: return {true, false, false};  // mirrored along the diagonal from the top left
    case 6: return {true, true, false};   // stored a quarter turn anticlockwise: turned clockwise
    case 7: return {true, true, true};    // mirrored along the other diagonal
    case 8: return {true, false, true};   // stored a quarter turn clockwise: turned anticlockwise
    default: return {};
    }
}

PictureLayout layOutPicture(PixelSize source, std::int32_t orientationTag, PictureFit fit, PixelSize target) {
    PictureLayout layout;
    layout.target = target;
    layout.cropWidth = source.width;
    layout.cropHeight = source.height;
    layout.drawn = target;
    layout.placed = target;
    if (fit == PictureFit::Stretch || source.width == 0 || source.height == 0 || target.width == 0 ||
        target.height == 0) {
        return layout;
    }
    layout.orientation = orientationOf(orientationTag);
    // The target in the stored picture's directions.
    const PixelSize room =
        layout.orientation.transpose ? PixelSize{target.height, target.width} : PixelSize{target.width, target.height};
    layout.drawn = room;
    // Whole numbers decide which direction binds, so that it takes the whole
    // picture or the whole room exactly.
    const bool roomWider = static_cast<std::uint64_t>(room.width) * source.height >=
                           static_cast<std::uint64_t>(room.height) * source.width;
    if (fit == PictureFit::Fill) {
        if (roomWider) {
            layout.cropHeight = static_cast<double>(source.width) * room.height / room.width;
        } else {
            layout.cropWidth = static_cast<double>(source.height) * room.width / room.height;
        }
        layout.cropLeft = (source.width - layout.cropWidth) / 2;
        layout.cropTop = (source.height - layout.cropHeight) / 2;
        return layout;  // placed over the whole target, upright as it is
    }
    if (roomWider) {
        layout.drawn.width = scaledLength(source.width, room.height, source.height, room.width);
    } else {
        layout.drawn.height = scaledLength(source.height, room.width, source.width, room.height);
    }
    layout.placed =
        layout.orientation.transpose ? PixelSize{layout.drawn.height, layout.drawn.width} : layout.drawn;
    layout.left = (target.width - layout.placed.width) / 2;
    layout.top = (target.height - layout.placed.height) / 2;
    return layout;
}

}  // namespace duskpane
