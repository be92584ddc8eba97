#include "app/master_switch.h"

#include "app/host_window.h"
#include "app/mask_fade.h"
#include "app/process_state.h"
#include "app/tray_icon.h"
#include "focus/switch_hotkey.h"

namespace duskpane {

namespace {
constexpr const char* balloonTitle = "Duskpane";
constexpr std::int32_t balloonTimeoutMs = 1000;
}  // namespace

void toggleMasterSwitch() {
    ProcessState& state = processState();
    std::int32_t& masterSwitch = state.focus.masterSwitch;
    if (masterSwitch == 1) {
        masterSwitch = 0;
        fadeMasksOut();
        state.host.switchCommandCaption = "重新启用";
        showBalloon(balloonTitle, "已临时禁用！", balloonInformation, balloonTimeoutMs);
    } else if (masterSwitch == 0) {
        masterSwitch = 1;
        fadeMasksIn();
        state.host.switchCommandCaption = "临时禁用";
        showBalloon(balloonTitle, "已重新启用！", balloonInformation, balloonTimeoutMs);
    }
}

void setUpSwitchHotkey() {
    ProcessState& state = processState();
    const auto choice = hotkeyFromSetting(state.settings.hotkeyText);
    if (!choice) return;
    // Failure is silent: the tray menu still switches the effect.
    registerHotkey(state.host.hotkeyTable, state.host.hostWindow, choice->modifiers, choice->keyCode,
                   toggleMasterSwitch, switchHotkeyId, onHostHotkey);
}

}  // namespace duskpane
