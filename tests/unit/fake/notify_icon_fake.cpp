/*
 * Answers the tray icon and balloon calls from the state shared through controlsFake. Adding
 * decides whether an icon is shown, deleting clears that, and changing the tip or version fails
 * without one.
 */
#include "platform/notification_area.h"
#include "tests/unit/fake/controls_fake.h"
#include "tests/unit/fake/fake_platform.h"

namespace duskpane::platform {

using fake::controlsFake;
using fake::record;

NotifyIconAnswer addNotifyIcon(WindowId, const std::string& tip) {
    record("addNotifyIcon " + tip);
    auto& shell = controlsFake();
    fake::ControlsFake::ScriptedAdd add{shell.shellAcceptsIcons ? NotifyIconAnswer::Done : NotifyIconAnswer::Refused,
                                        shell.shellAcceptsIcons};
    // Scripted answers go first, one per call from the front; an empty queue leaves the default
    // built from shellAcceptsIcons.
    if (!shell.nextAdds.empty()) {
        add = shell.nextAdds.front();
        shell.nextAdds.pop_front();
    }
    // The shell holds one icon per owner and id: a second add is refused.
    if (shell.iconShown && add.answer == NotifyIconAnswer::Done) return NotifyIconAnswer::Refused;
    // What the caller is told and whether the icon exists are independent, so a scripted failure
    // can still leave an icon behind that modifyNotifyIcon then accepts.
    if (add.iconAdded) {
        shell.iconShown = true;
        shell.iconTip = tip;
    }
    return add.answer;
}

bool modifyNotifyIcon(WindowId, const std::string& tip) {
    record("modifyNotifyIcon " + tip);
    if (!controlsFake().iconShown) return false;
    controlsFake().iconTip = tip;
    return true;
}

void deleteNotifyIcon(WindowId) {
    record("deleteNotifyIcon");
    // Only the flag is cleared; the last tip stays readable after the icon is gone.
    controlsFake().iconShown = false;
}

bool setNotifyIconVersion(WindowId, unsigned version) {
    record("setNotifyIconVersion " + std::to_string(version));
    return controlsFake().iconShown;
}

void showNotifyBalloon(WindowId, const std::string& title, const std::string& text, std::int32_t kind,
                       unsigned timeoutMs) {
    record("showNotifyBalloon " + text);
    controlsFake().balloons.push_back(fake::Balloon{title, text, kind, timeoutMs});
}

}  // namespace duskpane::platform
