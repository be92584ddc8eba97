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

// When the process was created (GetProcessTimes, 100 ns units since 1601),
// opened with limited query rights; 0 when it cannot be opened or asked.
std::uint64_t processCreationTime(std::uint32_t processId);
// The full path of the process's executable in the ANSI code page
// (QueryFullProcessImageNameA, limited query rights); empty when it cannot
// be opened or asked.
std::string processImagePath(std::uint32_t processId);

}  // namespace duskpane::platform
