#include <windows.h>
#include <tlhelp32.h>

#include "platform/process_list.h"
#include "platform/scoped_handles.h"

namespace duskpane::platform {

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

}  // namespace duskpane::platform
