/*
 * Stands in for the files, host window, timers, event hooks and process calls in tests. Most calls
 * append a line to the one list in platformFake() and answer from values in the same state, so a
 * test sets the answers first, runs the code, then checks the list, for example with callsInOrder.
 * Some calls run code in turn: opening the host window fires its handlers, and destroying a window
 * or waiting runs a callback set by the test.
 */
#include "tests/unit/fake/fake_platform.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host_window.h"
#include "platform/optional_library.h"
#include "platform/processes.h"
#include "platform/top_level_windows.h"
#include "platform/win_event_hook.h"

namespace duskpane::fake {

// Never destroyed: the process state is destroyed at exit, perhaps after
// this file's statics, and its picture records its release here.
PlatformFake& platformFake() {
    // Created at the first call, so code running during another file's static initialisation finds
    // it ready too.
    static PlatformFake* const state = new PlatformFake;
    return *state;
}
// Assigns into the same object, so references to it stay valid while recorded calls, written files
// and handlers are dropped.
void resetPlatformFake() { platformFake() = PlatformFake{}; }
void record(const std::string& call) { platformFake().calls.push_back(call); }

// True when the expected calls occur in this order, with any others allowed in between. An empty
// expectation is met by any list.
bool callsInOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
    auto at = calls.begin();
    for (const std::string& call : expected) {
        at = std::find(at, calls.end(), call);
        if (at == calls.end()) return false;
        // Steps past the match so that one recorded call cannot serve two equal expectations: A, B
        // satisfies A, B but not A, A.
        ++at;
    }
    return true;
}

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::platformFake;
using fake::record;

std::string executablePath() { return platformFake().executablePath; }
bool setCurrentDirectory(const std::string& folder) {
    record("setCurrentDirectory " + folder);
    return true;
}
void initializeOle() { record("initializeOle"); }
// Only the request is recorded; the function is not kept, so it does not run at exit.
void atNormalExit(void (*)()) { record("atNormalExit"); }

bool pathExists(const std::string& path) {
    record("pathExists " + path);
    return platformFake().existingPaths.count(path) > 0 || platformFake().writtenFiles.count(path) > 0;
}
bool writeWholeFile(const std::string& path, const std::string& bytes) {
    record("writeWholeFile " + path);
    // The attempt is already recorded, and any earlier content of the path stays as it was.
    if (platformFake().unwritablePaths.count(path) > 0) return false;
    platformFake().writtenFiles[path] = bytes;
    return true;
}
bool deleteFile(const std::string& path) {
    record("deleteFile " + path);
    // Succeeds only for files written through writeWholeFile; a path listed in existingPaths goes
    // on existing.
    return platformFake().writtenFiles.erase(path) > 0;
}
std::string temporaryFolder() { return platformFake().temporaryFolder; }
std::string readProfileString(const std::string& section, const std::string& key, const std::string& defaultText,
                              const std::string&, unsigned bufferSize) {
    record("readProfileString " + section + " " + key + " " + std::to_string(bufferSize));
    // Values are looked up by key alone: the section is only recorded, and the buffer size does
    // not shorten the answer.
    const auto& values = platformFake().profileValues;
    const auto found = values.find(key);
    return found == values.end() ? defaultText : found->second;
}

WindowId openHostWindow(const HostWindowLayout& layout, HostWindowHandlers handlers) {
    auto& fake = platformFake();
    record("openHostWindow " + layout.title);
    // The handlers and the window id are stored before the created handler runs, so that handler
    // can already ask windowRect about its own window.
    fake.hostHandlers = std::move(handlers);
    fake.hostWindow = fake.newWindowId();
    // As on Windows: creation runs the created handler, showing activates it.
    if (fake.hostHandlers.created) fake.hostHandlers.created(fake.hostWindow);
    record("showHostWindow");
    if (fake.hostHandlers.activated) fake.hostHandlers.activated();
    return fake.hostWindow;
}
void registerLoadDialogClass() { record("registerLoadDialogClass"); }
void runMessageLoop() { record("runMessageLoop"); }

ScreenRect windowRect(WindowId window) {
    record("windowRect");
    // Zero is ruled out first, so a null window does not match a hostWindow that is still 0.
    if (window != 0 && window == platformFake().hostWindow) return platformFake().hostWindowRect;
    const auto found = platformFake().windowRects.find(window);
    return found == platformFake().windowRects.end() ? ScreenRect{} : found->second;
}
void moveWindow(WindowId, int left, int top, int width, int height) {
    record("moveWindow " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) + "," +
           std::to_string(height));
}
void destroyWindow(WindowId window) {
    record("destroyWindow " + std::to_string(window));
    // Copied first: the handlers may replace it.
    auto destroyed = platformFake().windowDestroyed;
    if (destroyed) destroyed(window);
}
// Any nonzero id counts as existing, even after destroyWindow.
bool windowExists(WindowId window) { return window != 0; }
void setWindowTimer(WindowId, unsigned timerId, unsigned periodMs) {
    record("setWindowTimer " + std::to_string(timerId) + " " + std::to_string(periodMs));
    // Timers are kept by id alone: a period of 0 stops one, and setting a running one again
    // replaces its period.
    if (periodMs == 0) {
        platformFake().runningTimers.erase(timerId);
    } else {
        platformFake().runningTimers[timerId] = periodMs;
    }
}

HookId hookWinEvents(std::uint32_t firstEvent, std::uint32_t lastEvent, WinEventCallback) {
    record("hookWinEvents " + std::to_string(firstEvent) + ".." + std::to_string(lastEvent));
    return platformFake().hookResult;
}
void unhookWinEvent(HookId hook) { record("unhookWinEvent " + std::to_string(hook)); }

bool preciseWait(std::int32_t milliseconds) {
    record("preciseWait " + std::to_string(milliseconds));
    // Copied first: the callback may itself wait, or replace itself.
    auto during = platformFake().duringWait;
    if (during) during(milliseconds);
    return true;
}

void* requireFunction(const char* library, const char* function, LibrarySource) {
    record(std::string("requireFunction ") + library + " " + function);
    return nullptr;
}

}  // namespace duskpane::platform
