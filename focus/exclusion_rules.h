#pragma once
#include <cstdint>
#include <string>

namespace duskpane {

enum class TargetVerdict {
    Restack,    // the masks go beneath the window, which becomes the last target
    Ignore,     // nothing changes
    Remember,   // the window becomes the last target; the masks stay as they are
    HideMasks,  // the masks are hidden; the last target stays
};

// What is known of a root window when it is judged. Inputs that the settings
// do not need are left empty (or 0).
struct TargetFacts {
    std::string className;
    std::string title;
    std::string processName;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The settings that decide which windows pull the masks: "排除进程",
// "进程列表" (upper case) and "调试参数".
struct ExclusionSettings {
    std::int32_t exclusionMode = 0;
    std::string processList;
    std::int32_t debugParameter = 0;
};

// Which facts must be gathered for these settings; the process name is the
// costliest (a process snapshot where the process cannot be asked), so
// nothing is looked up that the rules will not read.
struct InputsToGather {
    bool processName = false;
    bool windowFacts = false;  // class name, title and size
};
InputsToGather inputsToGather(const ExclusionSettings& settings);

TargetVerdict classifyTarget(const TargetFacts& target, const ExclusionSettings& settings);

// The list is searched as one text, letter case folded: a name occurring
// anywhere in it, inside an entry or across a "|", is listed.
bool isListedProcess(const std::string& processName, const std::string& processList);

}  // namespace duskpane
