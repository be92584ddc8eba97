#pragma once
// What another process holds, as a leak would show it.
#include <windows.h>

#include <string>

namespace duskpane::e2e {

struct ProcessResources {
    DWORD gdiObjects = 0;     // GetGuiResources
    DWORD userObjects = 0;    // GetGuiResources
    DWORD handles = 0;        // GetProcessHandleCount
    DWORD listedHandles = 0;  // the system's handle list, entries of the process
    DWORD windows = 0;        // its top-level windows
    DWORD threads = 0;        // its threads, from a snapshot
    SIZE_T privateBytes = 0;  // committed memory of its own
    SIZE_T workingSet = 0;    // memory in use
    SIZE_T peakWorkingSet = 0;  // the most it has had in use since it started
};

// Zero figures where the process or the system does not tell.
ProcessResources sampleResources(DWORD processId);
std::string describe(const ProcessResources& resources);

}  // namespace duskpane::e2e
