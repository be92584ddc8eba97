#include "platform/notify_icon.h"
#include "tests/unit/fake/controls_fake.h"
#include "tests/unit/fake/fake_platform.h"

namespace duskpane::platform {

using fake::controlsFake;
using fake::record;

bool addNotifyIcon(WindowId, const std::string& tip) {
    record("addNotifyIcon " + tip);
    if (!controlsFake().shellAcceptsIcons) return false;
    controlsFake().iconShown = true;
    controlsFake().iconTip = tip;
    return true;
}

void deleteNotifyIcon(WindowId) {
    record("deleteNotifyIcon");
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
