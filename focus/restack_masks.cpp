#include "focus/restack_masks.h"

#include "app/process_state.h"
#include "focus/border_flash.h"
#include "mask/mask_windows.h"
#include "platform/precise_wait.h"
#include "platform/window_stacking.h"

namespace duskpane {

namespace {

// Topmost on and at once off again leaves the window at the top of the
// ordinary windows, above the one the system has just brought forward.
void bringToTopOfOrdinaryWindows(WindowId window) {
    platform::setTopmost(window, true);
    platform::setTopmost(window, false);
}

constexpr std::int32_t framePenWidth = 2;

}  // namespace

void restackMasks(WindowId eventWindow) {
    const EffectState& effect = processState().effect;
    const Settings& settings = processState().settings;
    if (effect.backdropWindow != 0) bringToTopOfOrdinaryWindows(effect.backdropWindow);
    const bool withOverlay = settings.effectMode == 2 || settings.effectMode == 6;
    if (withOverlay && effect.overlayWindow != 0) bringToTopOfOrdinaryWindows(effect.overlayWindow);
    setMasksVisible(true);
    // Messages are dispatched during the pause: another foreground change may
    // be handled completely before this one goes on.
    if (settings.switchDelay != 0) platform::preciseWait(settings.switchDelay);
    platform::raiseWithoutActivating(eventWindow);
    if (settings.flashTaskbar == 1) platform::flashCaption(eventWindow);
    if (settings.flashWindow == 1) flashWindowBorder(eventWindow, framePenWidth, 0, true);
}

}  // namespace duskpane
