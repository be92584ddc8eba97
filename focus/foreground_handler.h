#pragma once
#include <cstdint>

#include "platform/types.h"
#include "platform/win_event_hook.h"

namespace duskpane {

// The events the handler acts on, as the range the WinEvent hook asks for.
// Every event in the range, of every program, is carried to our thread, so
// the range holds no event the handler would drop: a caret blink or a pointer
// move elsewhere costs the program nothing.
constexpr std::uint32_t firstHandledEvent = platform::eventSystemForeground;
constexpr std::uint32_t lastHandledEvent = platform::eventSystemForeground;

// Entry of the foreground handler: every event of the hooked range arrives here.
void onWinEvent(const platform::WinEventRecord& record);

// Decides on a foreground change by the root of the event window: the masks
// go beneath a new target, are hidden for the desktop and shown again for
// the last target; the exclusion rules may keep them still.
void foregroundHandler(std::uint32_t event, WindowId eventWindow);

}  // namespace duskpane
