#pragma once
// State of the fake process calls: the program's own path and id, the
// processes running with what each answers when opened, and what starting a
// process gives.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/processes.h"

namespace duskpane::fake {

// What a process answers when it is opened and asked itself.
struct FakeProcessIdentity {
    std::uint64_t creationTime = 0;
    std::string imagePath;  // empty: the query fails
};

struct ProcessesFake {
    std::string executablePath = "C:\\Tools\\Duskpane.exe";
    std::uint32_t processId = 4242;
    std::vector<platform::RunningProcess> processes;
    std::map<std::uint32_t, FakeProcessIdentity> processIdentities;  // by process id; absent: cannot be opened
    std::map<std::string, std::string> shortPaths;                   // what GetShortPathNameA would give
    bool processStarts = true;
    std::string systemFolder = "C:\\Windows\\system32";  // empty: the call fails
};

// Thrown by the fake endProcess, which must not return.
struct ProcessEnded {
    int exitCode;
};

ProcessesFake& processesFake();
void resetProcessesFake();

}  // namespace duskpane::fake
