#include "focus/process_name.h"

#include "platform/process_list.h"
#include "platform/window_search.h"

namespace duskpane {

std::string processNameOf(WindowId window) {
    // A window that is gone has process id 0, which a snapshot may still list.
    const std::uint32_t processId = platform::windowProcessId(window);
    for (const platform::RunningProcess& process : platform::runningProcesses()) {
        if (process.processId == processId) return process.exeFileName;
    }
    return std::string();
}

}  // namespace duskpane
