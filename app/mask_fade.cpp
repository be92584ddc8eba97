#include "app/mask_fade.h"

#include "app/host_window.h"
#include "app/process_state.h"
#include "focus/fade_ramp.h"
#include "mask/mask_opacity.h"
#include "mask/mask_windows.h"
#include "platform/clock.h"
#include "platform/developer_trace.h"
#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

std::int32_t fadeMsOf(const ProcessState& state) { return clampFadeMs(state.settings.fadeMs); }

void startFadeTimer(ProcessState& state) {
    if (state.fade.timerRunning) return;
    state.fade.timerRunning = true;
    platform::setWindowTimer(state.host.hostWindow, fadeTimer, fadeStepMs);
}

void stopFadeTimer(ProcessState& state) {
    if (!state.fade.timerRunning) return;
    state.fade.timerRunning = false;
    platform::setWindowTimer(state.host.hostWindow, fadeTimer, 0);
}

// The ramp starts at `nowMs` from the level the masks show; the first step is the timer's.
void startRamp(ProcessState& state, double target, std::uint32_t nowMs) {
    FadeState& fade = state.fade;
    fade.ramp = fadeTowards(fade.ramp, target, nowMs, fadeMsOf(state));
    platform::trace("fade towards %.0f %% from %.0f %% over %d ms", target * 100, fade.ramp.from * 100,
                    fade.ramp.wholeMs);
    startFadeTimer(state);
}

}  // namespace

void fadeMasksIn() {
    ProcessState& state = processState();
    if (fadeMsOf(state) == 0) {
        setMasksVisible(state.mask, true);
        return;
    }
    const std::uint32_t now = platform::tickCountMs();
    startRamp(state, 1.0, now);
    // Hidden masks come back at the level they left at, not at their own opacity.
    setMasksOpacityFraction(state.mask, fadeLevelAt(state.fade.ramp, now));
    setMasksVisible(state.mask, true);
}

void fadeMasksOut() {
    ProcessState& state = processState();
    if (fadeMsOf(state) == 0) {
        setMasksVisible(state.mask, false);
        return;
    }
    startRamp(state, 0.0, platform::tickCountMs());
}

void fadeRebuiltMasksIn() {
    ProcessState& state = processState();
    if (fadeMsOf(state) == 0) return;
    stopFadeTimer(state);
    state.fade.ramp = FadeRamp{0.0, 0.0, platform::tickCountMs(), fadeMsOf(state)};
    state.fade.waitsForMasks = true;
    setMasksOpacityFraction(state.mask, 0.0);
}

void onMasksOpening() {
    ProcessState& state = processState();
    if (!state.fade.waitsForMasks) return;
    state.fade.waitsForMasks = false;
    startRamp(state, 1.0, platform::tickCountMs());
}

void onFadeTimerTick() {
    ProcessState& state = processState();
    const FadeRamp& ramp = state.fade.ramp;
    const std::uint32_t now = platform::tickCountMs();
    setMasksOpacityFraction(state.mask, fadeLevelAt(ramp, now));
    if (!fadeEnded(ramp, now)) return;
    stopFadeTimer(state);
    platform::trace("fade ended at %.0f %%", ramp.to * 100);
    // Switched off: clear now, they hide as they would have at once without a fade.
    if (ramp.to == 0.0) setMasksVisible(state.mask, false);
}

}  // namespace duskpane
