#pragma once
#include <string>

namespace duskpane {

inline constexpr const char* instanceName = "Duskpane-晨雾小筑";
inline constexpr const char* instanceWarning = "警告：程序已经在运行！";

// Returns only when no other instance runs; a second instance warns, brings
// the first one forward and ends here with exit code 0.
void ensureSingleInstance(const std::string& name, bool showWarning, const std::string& warningText,
                          unsigned messageBoxStyle, bool bringForward);

}  // namespace duskpane
