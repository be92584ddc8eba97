#pragma once
#include <optional>
#include <vector>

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

// The settings of a restack that puts the masks back rather than answers a
// change: the window in front has not changed, so nothing waits or flashes.
FocusSettings withoutPauseOrFlash(const FocusSettings& settings);

// True while `window`, or the window that owns it, is the one in front: a
// change handled late may name a window that is no longer there.
bool isInFront(WindowId window);

// Raises `window` over the masks without activating it. Where the system
// refuses (the window of a program with higher rights), the masks go directly
// beneath the window instead, only our own windows moved; where even that is
// refused, they are hidden until the next change rather than cover it.
void raiseAboveMasks(const MaskState& mask, WindowId window);

// Reads the real Z order: the roots of the visible top-level windows that
// lie between the root of `front` (with its owned windows) and the last of
// the masks, top first; nothing when a mask lies above it, or it is not found.
std::optional<std::vector<WindowId>> windowsBetweenFrontAndMasks(const MaskState& mask, WindowId front);

}  // namespace duskpane
