#include "app/reload_effect.h"

#include <cstddef>
#include <vector>

#include "app/host_window.h"
#include "app/mask_fade.h"
#include "app/process_state.h"
#include "focus/background_source.h"
#include "focus/geometry.h"
#include "focus/plan_effect.h"
#include "focus/restack_masks.h"
#include "mask/mask_windows.h"
#include "mask/picture_preparation.h"
#include "mask/video_layer.h"
#include "platform/clock.h"
#include "platform/developer_trace.h"
#include "platform/screen.h"
#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

const char* pictureOutcomeText(PictureOutcome outcome) {
    switch (outcome) {
    case PictureOutcome::Prepared: return "prepared";
    case PictureOutcome::Kept: return "kept from the last rebuild";
    case PictureOutcome::Empty: return "empty";
    }
    return "";
}

}  // namespace

void reloadEffect() {
    ProcessState& state = processState();
    // A reload always switches the effect back on, even after the user switched it off.
    state.focus.masterSwitch = 1;
    state.host.switchCommandCaption = "临时禁用";
    platform::trace("reload: the effect switched on and rebuilt");
    fadeRebuiltMasksIn();
    rebuildEffect();
}

void rebuildEffect() {
    const FocusState& focus = processState().focus;
    rebuildEffectAround(focus.lastTarget != 0 ? focus.lastTarget : platform::foregroundWindow());
}

void rebuildEffectInPlace() {
    ProcessState& state = processState();
    const bool wereShown = masksShown(state.mask);
    rebuildEffect();
    // Switched off, the rebuild has already put them out of sight.
    if (state.focus.masterSwitch == 0) return;
    if (!wereShown) {
        setMasksVisible(state.mask, false);
        return;
    }
    const WindowId target = state.focus.lastTarget;
    if (target == 0) return;
    // Wine maps new windows, at the top, only when the program next reads its
    // X events; it reads them while it waits out the switch delay, as after a
    // switch, with the new masks above the window in front meanwhile.
    if (state.settings.switchDelay > 0) platform::preciseWait(state.settings.switchDelay);
    // A switch handled during the wait has laid the masks beneath its own window.
    if (state.focus.lastTarget != target || state.focus.masterSwitch == 0) return;
    restackMasks(state.focus, state.mask, withoutPauseOrFlash(focusSettingsOf(state.settings)), target);
}

void rebuildEffectAround(WindowId window) {
    ProcessState& state = processState();
    MaskState& effect = state.mask;
    FocusState& focus = state.focus;
    const Settings& settings = state.settings;
    const bool tracing = platform::developerTraceOn();
    const std::int64_t begun = tracing ? platform::traceMicroseconds() : 0;
    const auto elapsedUs = [&] { return static_cast<long long>(platform::traceMicroseconds() - begun); };

    // Nothing is kept from an earlier run but the primary's rectangle, for a
    // taskbar that tells no edge, and the prepared pictures made from the same
    // for the same rectangles: a new resolution, a screen plugged in or out or
    // a moved taskbar is taken up here and nowhere else.
    focus.hostWindowHandle = state.host.hostWindow;
    focus.progmanWindow = platform::findWindow("Progman", "Program Manager");
    focus.taskbarWindow = platform::findWindow("Shell_TrayWnd", "");
    focus.secondaryTaskbarWindows = platform::findWindowsOfClass("Shell_SecondaryTrayWnd");
    EffectEnvironment environment{state.blurSupport, state.runDirectory, platform::monitors(),
                                  windowScreenRect(focus.taskbarWindow)};
    for (WindowId taskbar : focus.secondaryTaskbarWindows) {
        environment.secondaryTaskbars.push_back(windowScreenRect(taskbar));
    }
    if (settings.maskedScreens == ScreenInFront) environment.frontScreen = platform::monitorOfWindow(window);
    effect.plan = planEffect(effectSettingsOf(settings), environment, effect.plan);
    const EffectPlan& plan = effect.plan;
    if (tracing) {
        platform::trace("rebuild begun: mode %d, %u of %u screens masked", plan.mode,
                        static_cast<unsigned>(plan.screens.size()), static_cast<unsigned>(environment.monitors.size()));
        for (const ScreenMasks& screen : plan.screens) {
            platform::trace("rebuild: screen %d,%d %dx%d, masks at %d,%d %dx%d", screen.screen.left, screen.screen.top,
                            screen.screen.width, screen.screen.height, screen.rect.left, screen.rect.top,
                            screen.rect.width, screen.rect.height);
        }
    }
    if (plan.clip) startPeriodicCheck();

    // The backdrops' creation handlers show the pictures, so they are ready before they open.
    if (plan.picture) {
        std::vector<PixelSize> sizes;
        for (const ScreenMasks& screen : plan.screens) sizes.push_back(pictureSizeOf(screen.rect));
        const std::vector<PictureOutcome> pictures =
            preparePictures(effect, choosePicture(plan.picture->source), plan.picture->opacity, sizes,
                            plan.picture->framing);
        if (tracing) {
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                platform::trace("rebuild: picture at %ux%u %s", sizes[i].width, sizes[i].height,
                                pictureOutcomeText(pictures[i]));
            }
        }
    }
    if (tracing) platform::trace("rebuild: picture or clip ready after %lld us", elapsedUs());

    destroyMaskWindows(effect);
    // Before the modal loop, which would not return until the next rebuild.
    onMasksOpening();
    switch (backdropOpeningFor(settings.displayMode)) {
    case BackdropOpening::Modal:
        // Returns only when the backdrop is destroyed, by the next rebuild or at exit.
        if (tracing) platform::trace("rebuild: the backdrop opens in a modal loop after %lld us", elapsedUs());
        openMaskWindows(effect, plan, state.host.hostWindow, true);
        break;
    case BackdropOpening::Owned:
        openMaskWindows(effect, plan, state.host.hostWindow, false);
        break;
    case BackdropOpening::None: break;
    }
    // The mode has no video any more, or no window opened.
    closeUnusedVideoLayer(effect);
    // New mask windows open shown; while the user has the effect off they stay
    // out of sight, unless they are still fading out of it.
    if (focus.masterSwitch == 0 && !state.fade.timerRunning) setMasksVisible(effect, false);
    if (tracing) platform::trace("rebuild ended after %lld us", elapsedUs());
}

}  // namespace duskpane
