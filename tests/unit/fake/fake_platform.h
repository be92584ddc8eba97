#pragma once
// The recording fake that stands in for platform/ in the native build: every
// call is logged by name (with its telling arguments) and answers from values
// a test sets beforehand.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host_window.h"
#include "platform/types.h"

namespace duskpane::fake {

struct PlatformFake {
    std::vector<std::string> calls;

    std::string executablePath = "C:\\Tools\\Duskpane.exe";
    std::set<std::string> existingPaths;
    std::map<std::string, std::string> writtenFiles;
    // Paths where writing fails, as in a read-only folder.
    std::set<std::string> unwritablePaths;
    std::string temporaryFolder = "C:\\Users\\me\\AppData\\Local\\Temp\\";  // empty: the call fails
    std::map<std::string, std::string> profileValues;  // key -> value of any file
    ScreenRect hostWindowRect{910, 490, 100, 100};
    std::map<WindowId, ScreenRect> windowRects;  // of other windows; unknown ones fail (all zero)
    HookId hookResult = 0x77;
    WindowId nextWindowId = 0x1000;

    // Runs inside preciseWait, as the messages dispatched during a real wait would.
    std::function<void(int milliseconds)> duringWait;

    // Runs after destroyWindow is recorded, as the window's own handlers would.
    std::function<void(WindowId)> windowDestroyed;

    platform::HostWindowHandlers hostHandlers;
    WindowId hostWindow = 0;
    // The host window's timers that run: id -> period in milliseconds.
    std::map<unsigned, unsigned> runningTimers;

    WindowId newWindowId() { return nextWindowId += 4; }
};

PlatformFake& platformFake();
void resetPlatformFake();
void record(const std::string& call);

// True when `expected` occur in `calls` in this order, other calls in between allowed.
bool callsInOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected);

}  // namespace duskpane::fake
