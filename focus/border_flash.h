#pragma once
#include <cstdint>

#include "platform/types.h"

namespace duskpane {

// Inverts a frame around the window straight on the screen; with `twice` it
// is drawn again 100 ms later and the windows under it repaint, which takes it away. Pen width 0 means 3 and
// colour 0 means red; a negative left or top is drawn from the screen edge.
void flashWindowBorder(WindowId window, std::int32_t penWidth, std::uint32_t colour, bool twice);

}  // namespace duskpane
