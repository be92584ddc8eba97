#pragma once
#include <cstdint>

#include "focus/focus_state.h"
#include "mask/mask_state.h"
#include "platform/types.h"
#include "platform/win_event_hook.h"

namespace duskpane {

// The events the handler acts on, as the range the WinEvent hook asks for.
// Every event in the range, of every program, is carried to our thread, so
// the range holds no event the handler would drop: a caret blink or a pointer
// move elsewhere costs the program nothing.
constexpr std::uint32_t firstHandledEvent = platform::eventSystemForeground;
constexpr std::uint32_t lastHandledEvent = platform::eventSystemForeground;

// Decides on a foreground change by the root of the event window: the masks
// go beneath a new target, are hidden for the desktop and shown again for
// the last target; the exclusion rules may keep them still. Every hooked
// WinEvent arrives here (app/ hands it down with the records).
void foregroundHandler(FocusState& focus, const MaskState& mask, const FocusSettings& settings, std::uint32_t event,
                       WindowId eventWindow);

}  // namespace duskpane
