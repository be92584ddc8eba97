#pragma once
// State of the fake behind the instance guard's platform calls: named events,
// the process snapshot, the top-level windows, the tick count and the digest.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/processes.h"
#include "platform/types.h"

namespace duskpane::fake {

struct FakeTopWindow {
    WindowId id = 0;
    std::uint32_t processId = 0;
    WindowId rootOwner = 0;  // 0: the window is its own root owner
    bool visible = true;
    bool minimised = false;
    bool topmost = false;
};

// What a process answers when it is opened and asked itself.
struct FakeProcessIdentity {
    std::uint64_t creationTime = 0;
    std::string imagePath;  // empty: the query fails
};

struct InstanceGuardFake {
    std::set<std::string> existingEvents;
    std::string digest = std::string(16, '\0');  // what md5Digest answers; empty for a failure
    std::vector<std::string> digestInputs;
    std::vector<platform::RunningProcess> processes;
    std::map<std::uint32_t, FakeProcessIdentity> processIdentities;  // by process id; absent: cannot be opened
    std::vector<FakeTopWindow> windows;  // the top-level windows, top of the Z order first
    std::uint32_t tickNow = 50000;
    std::uint32_t msPerDispatch = 10;  // how far the clock moves while messages are dispatched
    std::function<void()> duringDispatch;
};

// Thrown by the fake endProcess, which must not return.
struct ProcessEnded {
    int exitCode;
};

InstanceGuardFake& instanceGuardFake();
void resetInstanceGuardFake();

}  // namespace duskpane::fake
