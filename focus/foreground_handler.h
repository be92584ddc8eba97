#pragma once
#include <cstdint>
#include <vector>

#include "focus/focus_state.h"
#include "mask/mask_state.h"
#include "platform/types.h"
#include "platform/win_event_hook.h"

namespace duskpane {

// The events the handler acts on, each for a WinEvent hook of its own.
// Every event in a hook's range, of every program, is carried to our thread,
// so each range holds one event: a caret blink, a pointer move or a click's
// capture elsewhere costs the program nothing. Only masks that follow the
// window in front to its screen need the end of a move.
std::vector<std::uint32_t> handledEventsFor(std::int32_t maskedScreens);

// Rebuilds the masks on the screen of the window given; app/ owns the rebuild.
using MoveMasksTo = void (*)(WindowId window);

// Decides on a foreground change by the root of the event window: the masks
// go beneath a new target, are hidden for the desktop and shown again for
// the last target; the exclusion rules may keep them still. With the masks on
// the screen in front alone, a target on another screen, or the target
// dragged there (the end of its move), has them moved there first. Every
// hooked WinEvent arrives here (app/ hands it down with the records).
void foregroundHandler(FocusState& focus, const MaskState& mask, const FocusSettings& settings, std::uint32_t event,
                       WindowId eventWindow, MoveMasksTo moveMasksTo);

}  // namespace duskpane
