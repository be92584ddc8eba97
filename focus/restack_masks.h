#pragma once
#include "focus/focus_state.h"
#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// Puts the open mask windows of every screen directly beneath `eventWindow`: on top of the
// ordinary windows, shown, and after the switch delay the event window is
// raised above them without being activated again; then the flashes the
// settings ask for. Nested a few deep in the pauses of others, it neither
// waits nor draws the frame.
void restackMasks(FocusState& focus, const MaskState& mask, const FocusSettings& settings, WindowId eventWindow);

// True while `window`, or the window that owns it, is the one in front: a
// change handled late may name a window that is no longer there.
bool isInFront(WindowId window);

}  // namespace duskpane
