#pragma once
// State of the fakes of the tray icon, popup menu, shell, process control,
// code page, hotkey, clock and foreground wrappers. Their calls are recorded in
// platformFake().calls like every other platform call.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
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

struct ControlsFake {
    // The notification area: an icon exists between a successful add and a delete.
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

    std::map<std::string, std::string> shortPaths;  // what GetShortPathNameA would give
    bool processStarts = true;
    std::uint32_t processId = 4242;
    std::string systemFolder = "C:\\Windows\\system32";  // empty: the call fails

    // The system's code page for non-Unicode programs.
    unsigned ansiCodePage = 936;

    std::set<std::int32_t> refusedHotkeyIds;  // RegisterHotKey fails for these
    void (*hotkeyReceiver)(std::int32_t) = nullptr;

    platform::LocalDateTime now;

    WindowId foreground = 0;
    WindowId desktop = 0x10;
    WindowId shell = 0x14;

    // The developer trace: whether it is on, the lines written, the clock it reads.
    bool traceOn = false;
    std::vector<std::string> traceLines;
    std::int64_t traceMicroseconds = 0;
};

ControlsFake& controlsFake();
void resetControlsFake();

}  // namespace duskpane::fake
