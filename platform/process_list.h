#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace duskpane::platform {

struct RunningProcess {
    std::uint32_t processId = 0;
    std::string exeFileName;  // the executable's file name without its folder, as the snapshot names it
};

// The processes of a snapshot (CreateToolhelp32Snapshot), in its order; the
// calling process is among them. Empty when no snapshot can be taken.
std::vector<RunningProcess> runningProcesses();

}  // namespace duskpane::platform
