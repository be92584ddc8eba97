#pragma once
#include <cstdint>

#include "platform/types.h"

namespace duskpane {

// The primary screen less the taskbar, judged from where the taskbar's
// rectangle lies. A taskbar that hides itself is taken as 2 pixels thick.
// When the rectangle tells no edge (no taskbar, or one covering the screen)
// the previous value stays.
MaskRect computeMaskRect(std::int32_t screenWidth, std::int32_t screenHeight, const ScreenRect& taskbar,
                         bool taskbarAutoHides, const MaskRect& previous);

// The same for a screen anywhere on the desktop, in the coordinates the
// system reports: the rule is applied relative to the screen's corner. A
// taskbar of all zeros is none.
MaskRect maskRectOnScreen(const ScreenRect& screen, const ScreenRect& taskbar, bool taskbarAutoHides,
                          const MaskRect& previous);

}  // namespace duskpane
