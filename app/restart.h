#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/types.h"

namespace duskpane {

inline constexpr const char* restartScriptName = "Restart.bat";

// Writes and starts a script that starts the executable again from the run
// directory; only once it runs, tears the program down with `tearDown` (as
// quitting would, the host window left) and ends the process. When the
// executable is no longer where it was started from, or no script could be
// written or started, nothing is torn down: the program runs on and says so,
// in a balloon on the host window's icon while "托盘图标" shows one.
void restartProgram(const std::string& runDirectory, WindowId hostWindow, bool trayIconOn, void (*tearDown)());

// The script's four lines with the placeholders 秒数 (seconds) and <文件名>
// (the program's path).
std::string restartScriptTemplate();
// The script for a program path (as written into it) and a wait in seconds.
std::string restartScriptText(const std::string& programPath, std::int32_t seconds);
// Writes the script into the run directory, or, where that cannot be written,
// into the user's temporary folder; the wait is 2 s unless at least 1 is
// given. The folder the script went into; none when neither took it.
std::optional<std::string> writeRestartScript(const std::string& runDirectory, const std::string& exePath,
                                              std::optional<std::int32_t> seconds = std::nullopt);
// Starts the script written into `folder` through the system's command
// interpreter, in a hidden console, with that folder as the current one; it
// is not waited for. False when it could not be started.
bool startRestartScript(const std::string& folder);

// The 8.3 form of the path when the system has a shorter one, else the path.
std::string shortPathOf(const std::string& path);
// Ends that process, or this one when no id is given, with exit code 0.
bool terminateProcessById(std::optional<std::uint32_t> processId = std::nullopt);

}  // namespace duskpane
