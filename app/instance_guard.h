#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace duskpane {

inline constexpr const char* instanceName = "Duskpane-晨雾小筑";
inline constexpr const char* instanceWarning = "警告：程序已经在运行！";

// Returns only when no other instance runs; a second instance warns, brings
// the first one forward and ends here with exit code 0. An empty warning text
// stands for the default one, an empty name for a name derived by digest.
void ensureSingleInstance(const std::string& name, bool showWarning, const std::string& warningText,
                          unsigned messageBoxStyle, bool bringForward);

// The message-box flags of the warning: task-modal unless the style asks for system-modal.
unsigned warningBoxFlags(unsigned messageBoxStyle);
// The id of the first process in a snapshot whose executable file name equals
// the given one with ASCII letters folded; 0 when there is none.
std::uint32_t findProcessByExeName(const std::string& exeFileName);
// The first top-level window of the process, in Z order, that is its own root
// owner (hidden ones count); 0 when none turns up within the limit.
WindowId findTopWindowOfProcess(std::uint32_t processId, std::uint32_t limitMs);
// Shows the window if hidden, restores it if minimised and raises it to the top.
void bringWindowForward(WindowId window);

}  // namespace duskpane
