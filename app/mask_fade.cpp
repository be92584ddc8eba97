#include "app/mask_fade.h"

#include "app/host_ids.h"
#include "mask/mask_opacity.h"
#include "mask/mask_windows.h"
#include "platform/clock.h"
#include "platform/developer_trace.h"
#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

std::int32_t fadeMsOf(const MaskFader& fader) { return clampFadeMs(fader.fadeMsSetting); }

void startFadeTimer(const MaskFader& fader) {
    if (fader.fade.timerRunning) return;
    fader.fade.timerRunning = true;
    platform::setWindowTimer(fader.hostWindow, fadeTimer, fadeStepMs);
}

void stopFadeTimer(const MaskFader& fader) {
    if (!fader.fade.timerRunning) return;
    fader.fade.timerRunning = false;
    platform::setWindowTimer(fader.hostWindow, fadeTimer, 0);
}

// The ramp starts at `nowMs` from the level the masks show; the first step is the timer's.
void startRamp(const MaskFader& fader, double target, std::uint32_t nowMs) {
    FadeState& fade = fader.fade;
    fade.ramp = fadeTowards(fade.ramp, target, nowMs, fadeMsOf(fader));
    platform::trace("fade towards %.0f %% from %.0f %% over %d ms", target * 100, fade.ramp.from * 100,
                    fade.ramp.wholeMs);
    startFadeTimer(fader);
}

}  // namespace

void fadeMasksIn(const MaskFader& fader) {
    if (fadeMsOf(fader) == 0) {
        setMasksVisible(fader.mask, true);
        return;
    }
    const std::uint32_t now = platform::tickCountMs();
    startRamp(fader, 1.0, now);
    // Hidden masks come back at the level they left at, not at their own opacity.
    setMasksOpacityFraction(fader.mask, fadeLevelAt(fader.fade.ramp, now));
    setMasksVisible(fader.mask, true);
}

void fadeMasksOut(const MaskFader& fader) {
    if (fadeMsOf(fader) == 0) {
        setMasksVisible(fader.mask, false);
        return;
    }
    startRamp(fader, 0.0, platform::tickCountMs());
}

void fadeRebuiltMasksIn(const MaskFader& fader) {
    if (fadeMsOf(fader) == 0) return;
    stopFadeTimer(fader);
    fader.fade.ramp = FadeRamp{0.0, 0.0, platform::tickCountMs(), fadeMsOf(fader)};
    fader.fade.waitsForMasks = true;
    setMasksOpacityFraction(fader.mask, 0.0);
}

void onMasksOpening(const MaskFader& fader) {
    if (!fader.fade.waitsForMasks) return;
    fader.fade.waitsForMasks = false;
    startRamp(fader, 1.0, platform::tickCountMs());
}

void onFadeTimerTick(const MaskFader& fader) {
    const FadeRamp& ramp = fader.fade.ramp;
    const std::uint32_t now = platform::tickCountMs();
    setMasksOpacityFraction(fader.mask, fadeLevelAt(ramp, now));
    if (!fadeEnded(ramp, now)) return;
    stopFadeTimer(fader);
    platform::trace("fade ended at %.0f %%", ramp.to * 100);
    // Switched off: clear now, they hide as they would have at once without a fade.
    if (ramp.to == 0.0) setMasksVisible(fader.mask, false);
}

}  // namespace duskpane
