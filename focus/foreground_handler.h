#pragma once
#include <cstdint>

#include "platform/types.h"
#include "platform/win_event_hook.h"

namespace duskpane {

// Entry of the foreground handler: every WinEvent of the system arrives here.
void onWinEvent(const platform::WinEventRecord& record);

// Decides on a foreground change by the root of the event window: the masks
// go beneath a new target, are hidden for the desktop and shown again for
// the last target; the exclusion rules may keep them still.
void foregroundHandler(std::uint32_t event, WindowId eventWindow);

}  // namespace duskpane
