#include "app/reload_effect.h"

#include <cstddef>
#include <vector>

#include "app/host_ids.h"
#include "mask/background_source.h"
#include "focus/geometry.h"
#include "focus/restack_masks.h"
#include "mask/mask_windows.h"
#include "mask/picture_preparation.h"
#include "mask/video_layer.h"
#include "platform/clock.h"
#include "platform/developer_trace.h"
#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

// Times the steps of one rebuild for the developer trace; costs nothing while it is off.
class RebuildTrace {
public:
    RebuildTrace() : on_(platform::developerTraceOn()), begun_(on_ ? platform::traceMicroseconds() : 0) {}
    bool on() const { return on_; }
    long long elapsedUs() const { return static_cast<long long>(platform::traceMicroseconds() - begun_); }

private:
    bool on_;
    std::int64_t begun_;
};

const char* pictureOutcomeText(PictureOutcome outcome) {
    switch (outcome) {
    case PictureOutcome::Prepared: return "prepared";
    case PictureOutcome::Kept: return "kept from the last rebuild";
    case PictureOutcome::Empty: return "empty";
    }
    return "";
}

EffectEnvironment environmentOf(const RebuildParts& parts, const MeasuredDesktop& desktop, WindowId window) {
    EffectEnvironment environment{parts.blurSupport, parts.runDirectory, desktop.monitors, desktop.taskbar,
                                  desktop.secondaryTaskbars};
    if (parts.settings.maskedScreens == ScreenInFront) environment.frontScreen = platform::monitorOfWindow(window);
    return environment;
}

void tracePlan(const EffectPlan& plan, std::size_t monitorCount) {
    platform::trace("rebuild begun: mode %d, %u of %u screens masked", plan.mode,
                    static_cast<unsigned>(plan.screens.size()), static_cast<unsigned>(monitorCount));
    for (const ScreenMasks& screen : plan.screens) {
        platform::trace("rebuild: screen %d,%d %dx%d, masks at %d,%d %dx%d", screen.screen.left, screen.screen.top,
                        screen.screen.width, screen.screen.height, screen.rect.left, screen.rect.top,
                        screen.rect.width, screen.rect.height);
    }
}

void startPeriodicCheck(bool& running, WindowId hostWindow) {
    if (running) return;
    running = true;
    platform::setWindowTimer(hostWindow, periodicCheckTimer, 1000);
}

// The backdrops' creation handlers show the pictures, so they are ready before they open.
void preparePlannedPictures(MaskState& mask, const RebuildTrace& trace) {
    const EffectPlan& plan = mask.plan;
    if (!plan.picture) return;
    std::vector<PixelSize> sizes;
    for (const ScreenMasks& screen : plan.screens) sizes.push_back(pictureSizeOf(screen.rect));
    const std::vector<PictureOutcome> pictures = preparePictures(
        mask, choosePicture(plan.picture->source), plan.picture->opacity, sizes, plan.picture->framing);
    if (!trace.on()) return;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        platform::trace("rebuild: picture at %ux%u %s", sizes[i].width, sizes[i].height,
                        pictureOutcomeText(pictures[i]));
    }
}

void openPlannedMasks(const RebuildParts& parts, const RebuildTrace& trace) {
    MaskState& mask = parts.fader.mask;
    destroyMaskWindows(mask);
    // Before the modal loop, which would not return until the next rebuild.
    onMasksOpening(parts.fader);
    switch (backdropOpeningFor(parts.settings.displayMode)) {
    case BackdropOpening::Modal:
        // Returns only when the backdrop is destroyed, by the next rebuild or at exit.
        if (trace.on()) platform::trace("rebuild: the backdrop opens in a modal loop after %lld us", trace.elapsedUs());
        openMaskWindows(mask, mask.plan, parts.fader.hostWindow, true);
        break;
    case BackdropOpening::Owned:
        openMaskWindows(mask, mask.plan, parts.fader.hostWindow, false);
        break;
    case BackdropOpening::None: break;
    }
    // The mode has no video any more, or no window opened.
    closeUnusedVideoLayer(mask);
    // New mask windows open shown; while the user has the effect off they stay
    // out of sight, unless they are still fading out of it.
    if (parts.masterSwitch == 0 && !parts.fader.fade.timerRunning) setMasksVisible(mask, false);
}

}  // namespace

MeasuredDesktop measureDesktop() {
    MeasuredDesktop desktop;
    desktop.progmanWindow = platform::findWindow("Progman", "Program Manager");
    desktop.taskbarWindow = platform::findWindow("Shell_TrayWnd", "");
    desktop.secondaryTaskbarWindows = platform::findWindowsOfClass("Shell_SecondaryTrayWnd");
    desktop.monitors = platform::monitors();
    desktop.taskbar = windowScreenRect(desktop.taskbarWindow);
    for (WindowId taskbar : desktop.secondaryTaskbarWindows) {
        desktop.secondaryTaskbars.push_back(windowScreenRect(taskbar));
    }
    return desktop;
}

void rebuildEffectAround(const RebuildParts& parts, const MeasuredDesktop& desktop, WindowId window) {
    const RebuildTrace trace;
    MaskState& mask = parts.fader.mask;
    mask.plan = planEffect(effectSettingsOf(parts.settings), environmentOf(parts, desktop, window), mask.plan);
    if (trace.on()) tracePlan(mask.plan, desktop.monitors.size());
    if (mask.plan.clip) startPeriodicCheck(parts.periodicCheckRunning, parts.fader.hostWindow);
    preparePlannedPictures(mask, trace);
    if (trace.on()) platform::trace("rebuild: picture or clip ready after %lld us", trace.elapsedUs());
    openPlannedMasks(parts, trace);
    if (trace.on()) platform::trace("rebuild ended after %lld us", trace.elapsedUs());
}

void settleRebuiltMasks(FocusState& focus, const MaskState& mask, const FocusSettings& settings, bool wereShown) {
    // Switched off, the rebuild has already put them out of sight.
    if (focus.masterSwitch == 0) return;
    if (!wereShown) {
        setMasksVisible(mask, false);
        return;
    }
    const WindowId target = focus.lastTarget;
    if (target == 0) return;
    // Wine maps new windows, at the top, only when the program next reads its
    // X events; it reads them while it waits out the switch delay, as after a
    // switch, with the new masks above the window in front meanwhile.
    if (settings.switchDelay > 0) platform::preciseWait(settings.switchDelay);
    // A switch handled during the wait has laid the masks beneath its own window.
    if (focus.lastTarget != target || focus.masterSwitch == 0) return;
    restackMasks(focus, mask, withoutPauseOrFlash(settings), target);
}

}  // namespace duskpane
