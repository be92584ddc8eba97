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

}  // namespace duskpane
