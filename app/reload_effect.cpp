#include "app/reload_effect.h"

#include <algorithm>

#include "app/host_window.h"
#include "app/mask_fade.h"
#include "app/process_state.h"
#include "focus/background_source.h"
#include "focus/geometry.h"
#include "focus/plan_effect.h"
#include "mask/mask_windows.h"
#include "mask/picture_preparation.h"
#include "mask/video_layer.h"
#include "platform/developer_trace.h"
#include "platform/screen.h"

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
    ProcessState& state = processState();
    MaskState& effect = state.mask;
    FocusState& focus = state.focus;
    const Settings& settings = state.settings;
    const bool tracing = platform::developerTraceOn();
    const std::int64_t begun = tracing ? platform::traceMicroseconds() : 0;
    const auto elapsedUs = [&] { return static_cast<long long>(platform::traceMicroseconds() - begun); };

    // Nothing is kept from an earlier run but the rectangle, for a taskbar
    // that tells no edge, and a prepared picture while it was made from the
    // same for the same rectangle: a new resolution or a moved taskbar is
    // taken up here and nowhere else.
    const platform::ScreenSize screen = platform::primaryScreenSize();
    focus.hostWindowHandle = state.host.hostWindow;
    focus.progmanWindow = platform::findWindow("Progman", "Program Manager");
    focus.taskbarWindow = platform::findWindow("Shell_TrayWnd", "");
    const EffectEnvironment environment{state.blurSupport, state.runDirectory, screen.width, screen.height,
                                        windowScreenRect(focus.taskbarWindow)};
    effect.plan = planEffect(effectSettingsOf(settings), environment, effect.plan);
    const EffectPlan& plan = effect.plan;
    const MaskRect& rect = plan.screens.front().rect;
    platform::trace("rebuild begun: mode %d, screen %dx%d, masks at %d,%d %dx%d", plan.mode, screen.width,
                    screen.height, rect.left, rect.top, rect.width, rect.height);
    if (plan.clip) startPeriodicCheck();

    // The backdrop's creation handler shows the picture, so it is ready before it opens.
    if (plan.picture) {
        const PixelSize size{static_cast<std::uint32_t>(std::max(0, rect.width)),
                             static_cast<std::uint32_t>(std::max(0, rect.height))};
        const PictureOutcome picture =
            preparePicture(effect, choosePicture(plan.picture->source), plan.picture->opacity, size);
        if (tracing) platform::trace("rebuild: picture %s", pictureOutcomeText(picture));
    }
    if (tracing) platform::trace("rebuild: picture or clip ready after %lld us", elapsedUs());

    destroyMaskWindows(effect);
    // Before the modal loop, which would not return until the next rebuild.
    onMasksOpening();
    switch (backdropOpeningFor(settings.displayMode)) {
    case BackdropOpening::Modal:
        // Returns only when the backdrop is destroyed, by the next rebuild or at exit.
        if (tracing) platform::trace("rebuild: the backdrop opens in a modal loop after %lld us", elapsedUs());
        openBackdropWindow(effect, plan, state.host.hostWindow, true);
        break;
    case BackdropOpening::Owned:
        openBackdropWindow(effect, plan, state.host.hostWindow, false);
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
