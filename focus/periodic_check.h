#pragma once
#include <cstdint>

#include "mask/mask_state.h"
#include "platform/clock.h"
#include "platform/types.h"

namespace duskpane {

// Whole seconds from the local date-time 1970-01-01 08:00:00 to the local
// date-time now. Only differences of two readings are ever used.
std::int32_t wallClockSeconds();
// The same count for a given local date-time.
std::int32_t secondsSinceClockBase(const platform::LocalDateTime& dateTime);

// Each tick of the host timer (while a clip plays): pauses the video while a
// full-screen window is in front and, in display mode 1, watches the wall
// clock (`lastTickSeconds`) for a wake. True when the effect is to be
// reloaded now: after a wake, once the display had time to come back.
bool onHostTimer(const MaskState& mask, std::int32_t displayMode, std::int32_t& lastTickSeconds);

// True when the foreground window covers the whole primary screen of the mask
// record's plan; never for the desktop or the shell window.
bool foregroundCoversScreen(const MaskState& mask);
// The decision on measured values: the window's left and top at or beyond
// the desktop's, its right and bottom at or beyond the screen's size.
bool windowCoversScreen(const ScreenRect& window, const ScreenRect& desktop, std::int32_t screenWidth,
                        std::int32_t screenHeight);

// A timer ticking every second sees a wake from sleep as a jump of the wall
// clock of more than a minute.
bool clockJumpedForward(std::int32_t lastTickSeconds, std::int32_t nowSeconds);
// Moves the last tick to now; after a jump it waits 3 s and returns true.
bool wakeCheck(std::int32_t& lastTickSeconds);

}  // namespace duskpane
