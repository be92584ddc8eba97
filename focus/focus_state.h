#pragma once
#include <cstdint>

#include "platform/types.h"

namespace duskpane {

// What the foreground handler and the re-stacking keep between events.
struct FocusState {
    std::int32_t masterSwitch = 0;  // 0 until the first rebuild, then on/off
    WindowId lastTarget = 0;
    // Measured by every rebuild; the foreground handler compares roots with them.
    WindowId hostWindowHandle = 0;
    WindowId progmanWindow = 0;
    WindowId taskbarWindow = 0;
    // Re-stackings in their pauses (switch delay, frame flash), each nested
    // inside the one before it.
    std::int32_t pausingRestacks = 0;
    // Foreground changes that showed, hid or moved the masks or set the last
    // target; a change being judged compares it to see a newer one handled.
    std::uint32_t actedChanges = 0;
    // The window the newest such change raised above the masks; 0 when the
    // newest change put nothing above them (the desktop, a hidden or
    // remembered window).
    WindowId frontTarget = 0;
};

}  // namespace duskpane
