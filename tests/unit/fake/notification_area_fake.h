#pragma once
// State of the fake notification area: the tray icon, its balloons, and the
// popup menu with the cursor it opens at.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/notification_area.h"
#include "platform/types.h"

namespace duskpane::fake {

struct Balloon {
    std::string title;
    std::string text;
    std::int32_t kind = 0;
    unsigned timeoutMs = 0;
    bool operator==(const Balloon&) const = default;
};

struct NotificationAreaFake {
    // An icon exists between a successful add and a delete.
    bool shellAcceptsIcons = true;
    // How the shell answers the next adds, the first first; once they are
    // used up, shellAcceptsIcons decides. A timed-out add may still have
    // added the icon.
    struct ScriptedAdd {
        platform::NotifyIconAnswer answer = platform::NotifyIconAnswer::Done;
        bool iconAdded = true;
    };
    std::deque<ScriptedAdd> nextAdds;
    bool iconShown = false;
    std::string iconTip;
    std::vector<Balloon> balloons;

    std::vector<platform::MenuItem> lastMenu;
    platform::ScreenPoint cursor{1700, 1050};
};

NotificationAreaFake& notificationAreaFake();
void resetNotificationAreaFake();

}  // namespace duskpane::fake
