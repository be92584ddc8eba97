#include "tests/e2e/process_resources.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <vector>

#include "tests/support/window_stack.h"

namespace duskpane::e2e {

namespace {

using test_support::topLevelWindowsOf;

// The system's list of every open handle (class 64 of NtQuerySystemInformation).
// Wine 10 answers 0 for GetProcessHandleCount and GetGuiResources, but keeps
// this list, so under Wine it is the figure that shows a handle left open.
struct HandleEntry {
    PVOID object;
    ULONG_PTR processId;
    ULONG_PTR handleValue;
    ULONG grantedAccess;
    USHORT creatorBackTraceIndex;
    USHORT objectTypeIndex;
    ULONG handleAttributes;
    ULONG reserved;
};
struct HandleList {
    ULONG_PTR count;
    ULONG_PTR reserved;
    HandleEntry entries[1];
};
constexpr ULONG systemExtendedHandleInformation = 64;
constexpr LONG statusInfoLengthMismatch = static_cast<LONG>(0xC0000004);

DWORD listedHandlesOf(DWORD processId) {
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    const auto query =
        reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return 0;
    std::vector<BYTE> buffer(1 << 20);
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        const LONG status = query(systemExtendedHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == statusInfoLengthMismatch) {
            buffer.resize(needed > buffer.size() ? needed + 65536 : buffer.size() * 2);
            continue;
        }
        if (status < 0) return 0;
        const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
        DWORD count = 0;
        for (ULONG_PTR i = 0; i < list->count; ++i) {
            if (list->entries[i].processId == processId) ++count;
        }
        return count;
    }
    return 0;
}

DWORD threadsOf(DWORD processId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    DWORD count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == processId;
    }
    CloseHandle(snapshot);
    return count;
}

}  // namespace

ProcessResources sampleResources(DWORD processId) {
    ProcessResources resources;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process) {
        resources.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
        resources.userObjects = GetGuiResources(process, GR_USEROBJECTS);
        GetProcessHandleCount(process, &resources.handles);
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        // The commit charge: on Windows the same figure as PrivateUsage, and
        // the one of the two that Wine fills in for another process.
        if (GetProcessMemoryInfo(process, &memory, sizeof memory)) {
            resources.privateBytes = memory.PagefileUsage;
            resources.workingSet = memory.WorkingSetSize;
            resources.peakWorkingSet = memory.PeakWorkingSetSize;
        }
        CloseHandle(process);
    }
    resources.listedHandles = listedHandlesOf(processId);
    resources.windows = static_cast<DWORD>(topLevelWindowsOf(processId).size());
    resources.threads = threadsOf(processId);
    return resources;
}

std::string describe(const ProcessResources& resources) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "GDI objects %lu, USER objects %lu, handles %lu, listed handles %lu, windows %lu, threads %lu, "
                  "private KB %lu, working set KB %lu",
                  resources.gdiObjects, resources.userObjects, resources.handles, resources.listedHandles,
                  resources.windows, resources.threads, static_cast<unsigned long>(resources.privateBytes / 1024),
                  static_cast<unsigned long>(resources.workingSet / 1024));
    return text;
}

}  // namespace duskpane::e2e
