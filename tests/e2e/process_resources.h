#pragma once
// What another process holds, as a leak would show it.
#include <windows.h>

#include <map>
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

// The CPU time, kernel and user, that the process started from `exePath`
// has used, in milliseconds; -1 when it cannot be told. Under Wine
// GetProcessTimes answers the calling process's own times whatever process
// it is asked about, so there the figure is read from the Linux process
// behind it (/proc, drive Z:), found by its command line.
double cpuMilliseconds(DWORD processId, const std::string& exePath);

// Under Wine, where another process's private bytes are the resident
// anonymous memory of the Linux process behind it: that memory of the
// process started from `exePath`, in KB, by what holds it: a mapped file (a
// DLL or library, its written pages), "[heap]", or "anonymous, 4 MB or more
// in one mapping" and "anonymous, smaller mappings" for the rest. Empty where
// /proc cannot be read.
std::map<std::string, unsigned long> anonymousMemoryByHolder(const std::string& exePath);
std::string describe(const ProcessResources& resources);

}  // namespace duskpane::e2e
