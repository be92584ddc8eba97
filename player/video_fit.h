#pragma once
// Which part of the video frame is shown so that it covers the drawing area.
#include <cstdint>

namespace duskpane::player {

// A part of the frame in fractions of its width and height, as Media
// Foundation's normalised rectangles are given.
struct FramePart {
    float left, top, right, bottom;
    bool operator==(const FramePart&) const = default;
};

// A background must cover its whole area without being distorted: the frame is
// scaled until it covers the area and what overhangs is cut off equally on both
// sides. The frame size is its display size (pixel aspect applied). Unknown or
// empty sizes give the whole frame, stretched.
FramePart coveringFramePart(std::int32_t frameWidth, std::int32_t frameHeight, std::int32_t areaWidth,
                            std::int32_t areaHeight);

}  // namespace duskpane::player
