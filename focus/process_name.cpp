#include "focus/process_name.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/processes.h"
#include "platform/top_level_windows.h"
#include "text/gbk_text.h"

namespace duskpane {

namespace {

std::string nameFromSnapshot(std::uint32_t processId) {
    for (const platform::RunningProcess& process : platform::runningProcesses()) {
        if (process.processId == processId) return process.exeFileName;
    }
    return std::string();
}

}  // namespace

const std::string* ProcessNameCache::find(std::uint32_t processId, std::uint64_t creationTime) {
    for (Entry& entry : entries_) {
        if (entry.processId == processId && entry.creationTime == creationTime) {
            entry.lastUse = ++uses_;
            return &entry.name;
        }
    }
    return nullptr;
}

void ProcessNameCache::remember(std::uint32_t processId, std::uint64_t creationTime, const std::string& name) {
    auto slot = std::find_if(entries_.begin(), entries_.end(),
                             [processId](const Entry& entry) { return entry.processId == processId; });
    if (slot == entries_.end() && entries_.size() < capacity) {
        entries_.push_back(Entry{});
        slot = entries_.end() - 1;
    } else if (slot == entries_.end()) {
        slot = std::min_element(entries_.begin(), entries_.end(),
                                [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    }
    *slot = Entry{processId, creationTime, name, ++uses_};
}

std::string processNameOf(WindowId window, ProcessNameCache& cache) {
    // A window that is gone has process id 0, which a snapshot may still list.
    const std::uint32_t processId = platform::windowProcessId(window);
    const std::uint64_t creationTime = platform::processCreationTime(processId);
    // Without its creation time a process cannot be told from a later one
    // with the same id: nothing is kept for it.
    if (creationTime == 0) return nameFromSnapshot(processId);
    if (const std::string* known = cache.find(processId, creationTime)) return *known;

    const std::string path = platform::processImagePath(processId);
    // In a GBK path the byte 0x5C may be the second half of a character.
    const std::string name = path.empty() ? nameFromSnapshot(processId) : fileNameOf(path, platform::ansiLeadBytes());
    // A process gone from the snapshot has no name to keep; it is asked again next time.
    if (!name.empty()) cache.remember(processId, creationTime, name);
    return name;
}

}  // namespace duskpane
