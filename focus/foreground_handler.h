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
// dragged there (the end of its move), has them moved there first. A window
// uncloaked in front counts as a change too. Every hooked WinEvent arrives
// here (app/ hands it down with the records). When the outermost call ends,
// the window actually in front is handled as a change until the masks lie
// beneath it; true then when the masks are shown beneath a target, and the
// real order is worth one look once the window system has carried the moves
// out (checkMasksBeneathWindowInFront).
bool foregroundHandler(FocusState& focus, const MaskState& mask, const FocusSettings& settings,
                       const platform::WinEventRecord& record, MoveMasksTo moveMasksTo);

// True while a foreground change is being handled or waits out a pause: a
// rebuild then would lay the masks out around the window before it.
bool foregroundChangeUnderWay(const FocusState& focus);

// The one look at the real order after a change: a window in front that is
// not the last target is handled as a change; masks that do not lie directly
// beneath the window in front, or lie above it, are restacked beneath it at
// once, without a pause or a flash. Does nothing while a handler call is
// under way, which looks again when it ends. True when another look is due.
bool checkMasksBeneathWindowInFront(FocusState& focus, const MaskState& mask, const FocusSettings& settings,
                                    MoveMasksTo moveMasksTo);

}  // namespace duskpane
