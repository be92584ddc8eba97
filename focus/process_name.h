#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace duskpane {

// The names of the processes whose windows came forward lately. A process
// is known by its id together with its creation time: the system hands a
// freed id to the next process, and that one must never get the old name.
class ProcessNameCache {
public:
    static constexpr std::size_t capacity = 32;

    // The name kept for this process; nullptr when none is kept.
    const std::string* find(std::uint32_t processId, std::uint64_t creationTime);
    // Keeps the name in place of any name of an older process with the same
    // id; when full, the name looked up least recently makes room.
    void remember(std::uint32_t processId, std::uint64_t creationTime, const std::string& name);

private:
    struct Entry {
        std::uint32_t processId;
        std::uint64_t creationTime;
        std::string name;
        std::uint64_t lastUse;
    };
    std::vector<Entry> entries_;
    std::uint64_t uses_ = 0;
};

// The executable file name of the process that owns the window, such as
// "explorer.exe", exactly as the system names it; empty when none is found.
// Asked of the process itself, or of a process snapshot where that fails
// (the snapshot costs milliseconds), and kept in `cache`.
std::string processNameOf(WindowId window, ProcessNameCache& cache);

}  // namespace duskpane
