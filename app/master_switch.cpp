/*
 * Flips the effect between on and off and ties a hotkey to a callback. The switch, caption and
 * fade record belong to the caller and arrive by reference, so every way of toggling works on the
 * same state.
 */
#include "app/master_switch.h"

#include "app/tray_icon.h"

namespace duskpane {

namespace {
constexpr const char* balloonTitle = "Duskpane";
constexpr std::int32_t balloonTimeoutMs = 1000;
}  // namespace

void toggleMasterSwitch(std::int32_t& masterSwitch, std::string& switchCaption, const MaskFader& fader) {
    // Values other than 0 and 1 fall through both branches: no fade, caption change or balloon.
    if (masterSwitch == 1) {
        masterSwitch = 0;
        fadeMasksOut(fader);
        switchCaption = "重新启用";
        showBalloon(fader.hostWindow, balloonTitle, "已临时禁用！", balloonInformation, balloonTimeoutMs);
    } else if (masterSwitch == 0) {
        masterSwitch = 1;
        fadeMasksIn(fader);
        switchCaption = "临时禁用";
        showBalloon(fader.hostWindow, balloonTitle, "已重新启用！", balloonInformation, balloonTimeoutMs);
    }
}

void setUpSwitchHotkey(HotkeyTable& table, WindowId hostWindow, const std::string& hotkeyText, void (*onPress)(),
                       HotkeyReceiver receiver) {
    const auto choice = hotkeyFromSetting(hotkeyText);
    // Text that yields no hotkey registers nothing.
    if (!choice) return;
    // Failure is silent: the tray menu still switches the effect.
    registerHotkey(table, hostWindow, choice->modifiers, choice->keyCode, onPress, switchHotkeyId, receiver);
}

}  // namespace duskpane
