#pragma once
#include <cstdint>

#include "platform/types.h"

namespace duskpane {

// The edges of a window's frame as drawn: its rectangle held to the screen
// that holds the window.
struct FrameEdges {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
FrameEdges frameOnScreen(const ScreenRect& window, const ScreenRect& screen);

// Inverts a frame around the window straight on the screen; with `twice` it
// is drawn again 100 ms later and the windows under it repaint, which takes it away. Pen width 0 means 3 and
// colour 0 means red; the frame is held to the window's screen (frameOnScreen).
void flashWindowBorder(WindowId window, std::int32_t penWidth, std::uint32_t colour, bool twice);

}  // namespace duskpane
