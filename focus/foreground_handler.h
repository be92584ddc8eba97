#pragma once
#include <cstdint>

#include "focus/focus_state.h"
#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// Decides on a foreground change by the root of the event window: the masks
// go beneath a new target, are hidden for the desktop and shown again for
// the last target; the exclusion rules may keep them still. Every WinEvent of
// the system arrives here (app/ hands it down with the records).
void foregroundHandler(FocusState& focus, const MaskState& mask, const FocusSettings& settings, std::uint32_t event,
                       WindowId eventWindow);

}  // namespace duskpane
