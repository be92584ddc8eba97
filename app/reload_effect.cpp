#include "app/reload_effect.h"

#include <algorithm>

#include "app/process_state.h"
#include "focus/background_source.h"
#include "focus/geometry.h"
#include "focus/mask_rect.h"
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
    rebuildEffect();
}

void rebuildEffect() {
    ProcessState& state = processState();
    MaskState& effect = state.mask;
    FocusState& focus = state.focus;
    Settings& settings = state.settings;
    const bool tracing = platform::developerTraceOn();
    const std::int64_t begun = tracing ? platform::traceMicroseconds() : 0;
    const auto elapsedUs = [&] { return static_cast<long long>(platform::traceMicroseconds() - begun); };

    // The screen and the taskbar are measured afresh: a new resolution or a
    // moved taskbar is taken up here and nowhere else. A prepared picture is
    // kept only while it was made for the same rectangle.
    const platform::ScreenSize screen = platform::primaryScreenSize();
    effect.screenWidth = screen.width;
    effect.screenHeight = screen.height;
    focus.hostWindowHandle = state.host.hostWindow;
    focus.progmanWindow = platform::findWindow("Progman", "Program Manager");
    focus.taskbarWindow = platform::findWindow("Shell_TrayWnd", "");
    effect.taskbarRect = windowScreenRect(focus.taskbarWindow);
    effect.maskRect = computeMaskRect(effect.screenWidth, effect.screenHeight, effect.taskbarRect,
                                      settings.taskbarAutoHide == 1, effect.maskRect);
    platform::trace("rebuild begun: mode %d, screen %dx%d, masks at %d,%d %dx%d", settings.effectMode, effect.screenWidth,
                    effect.screenHeight, effect.maskRect.left, effect.maskRect.top, effect.maskRect.width,
                    effect.maskRect.height);

    // The backdrop's creation handler reads the rectangle, the picture and the
    // video path, so all of them are ready before it opens.
    if (settings.effectMode == 3 || settings.effectMode == 4) {
        const PixelSize size{static_cast<std::uint32_t>(std::max(0, effect.maskRect.width)),
                             static_cast<std::uint32_t>(std::max(0, effect.maskRect.height))};
        const PictureOutcome picture =
            preparePicture(effect, choosePicture(settings.backgroundImage), settings.opacity, size);
        if (tracing) platform::trace("rebuild: picture %s", pictureOutcomeText(picture));
    } else if (settings.effectMode == 5 || settings.effectMode == 6) {
        settings.backgroundImage = absoluteVideoPath(settings.backgroundImage, state.runDirectory);
    }
    if (tracing) platform::trace("rebuild: picture or clip ready after %lld us", elapsedUs());

    destroyMaskWindows(effect);
    switch (backdropOpeningFor(settings.displayMode)) {
    case BackdropOpening::Modal:
        // Returns only when the backdrop is destroyed, by the next rebuild or at exit.
        if (tracing) platform::trace("rebuild: the backdrop opens in a modal loop after %lld us", elapsedUs());
        openBackdropWindow(effect, maskSettingsOf(settings), state.host.hostWindow, true);
        break;
    case BackdropOpening::Owned:
        openBackdropWindow(effect, maskSettingsOf(settings), state.host.hostWindow, false);
        break;
    case BackdropOpening::None: break;
    }
    // The mode has no video any more, or no window opened.
    closeUnusedVideoLayer(effect);
    // New mask windows open shown; while the user has the effect off they stay out of sight.
    if (focus.masterSwitch == 0) setMasksVisible(effect, settings.effectMode, false);
    if (tracing) platform::trace("rebuild ended after %lld us", elapsedUs());
}

}  // namespace duskpane
