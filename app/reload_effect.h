#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/mask_fade.h"
#include "app/settings.h"
#include "focus/focus_state.h"
#include "mask/plan_effect.h"
#include "mask/frosted_glass.h"
#include "platform/screen.h"
#include "platform/types.h"

namespace duskpane {

// The desktop as a rebuild finds it: the desktop's window, the taskbars and
// the screens. The foreground handler needs the windows, the plan the rectangles.
struct MeasuredDesktop {
    WindowId progmanWindow = 0;
    WindowId taskbarWindow = 0;
    std::vector<WindowId> secondaryTaskbarWindows;
    std::vector<platform::Monitor> monitors;
    ScreenRect taskbar{};                   // all zero when there is none
    std::vector<ScreenRect> secondaryTaskbars;
};

// What a rebuild reads and writes: the masks (through their fader, whose
// rise a reload starts as the new windows open), the settings in memory, what
// was asked of Windows at start, and the periodic check's timer, set by the
// first plan with a clip. The master switch is read again after the modal
// display mode's loop, so it is held by reference.
struct RebuildParts {
    const MaskFader& fader;
    const Settings& settings;
    const BlurSupport& blurSupport;
    const std::string& runDirectory;
    const std::int32_t& masterSwitch;
    bool& periodicCheckRunning;
};

// A new resolution, a screen plugged in or out or a moved taskbar is taken up
// here and nowhere else.
MeasuredDesktop measureDesktop();
// Makes a new plan of the effect from the desktop measured and the settings
// held in memory, gets its picture ready and replaces the mask windows with
// the plan's. Nothing is kept from an earlier plan but the primary's
// rectangle, for a taskbar that tells no edge, and the prepared pictures made
// from the same for the same rectangles. The master switch stays as it is, and
// a fade running goes on in the new windows. With the masks on the screen in
// front alone, that screen is the one of `window`. The new windows open above
// every window; in the modal display mode this returns only when the next
// rebuild or the exit destroys them.
void rebuildEffectAround(const RebuildParts& parts, const MeasuredDesktop& desktop, WindowId window);
// After a rebuild the user did not ask for (the display layout, a taskbar that
// came late): the new masks end as the old ones were, beneath the window they
// lay beneath, without a flash, or out of sight when they were (the desktop or
// an excluded window in front).
void settleRebuiltMasks(FocusState& focus, const MaskState& mask, const FocusSettings& settings, bool wereShown);

}  // namespace duskpane
