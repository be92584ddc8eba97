#include <windows.h>
#include <tlhelp32.h>

#include "platform/optional_library.h"
#include "platform/process_list.h"
#include "platform/scoped_handles.h"

namespace duskpane::platform {

namespace {

// Limited query rights are granted on processes of other users and on
// elevated ones, where full query rights are refused.
constexpr DWORD processQueryLimitedInformation = 0x1000;

using QueryFullProcessImageNameFunction = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);

}  // namespace

std::vector<RunningProcess> runningProcesses() {
    std::vector<RunningProcess> processes;
    ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return processes;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        processes.push_back(RunningProcess{entry.th32ProcessID, entry.szExeFile});
    }
    return processes;
}

std::uint64_t processCreationTime(std::uint32_t processId) {
    ScopedHandle process(OpenProcess(processQueryLimitedInformation, FALSE, processId));
    FILETIME created, exited, kernel, user;
    if (!process.valid() || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return 0;
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

std::string processImagePath(std::uint32_t processId) {
    // Since Vista.
    static const auto queryImageName = requireFunctionAs<QueryFullProcessImageNameFunction>(
        "kernel32.dll", "QueryFullProcessImageNameA", LibrarySource::System);
    ScopedHandle process(OpenProcess(processQueryLimitedInformation, FALSE, processId));
    if (!process.valid()) return std::string();
    // A longer path fails here and is left to the snapshot.
    char path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    if (!queryImageName(process.get(), 0, path, &length)) return std::string();
    return std::string(path, length);
}

}  // namespace duskpane::platform
