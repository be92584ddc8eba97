#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace duskpane {

inline constexpr const char* restartScriptName = "Restart.bat";

// Tears the program down as quitting would, but leaves the host window; then
// writes and starts a script that starts the executable again, and ends the
// process. Stays running, without icon, masks or hook, when the executable
// is no longer where it was started from.
void restartProgram();

// The script's four lines with the placeholders 秒数 (seconds) and <文件名>
// (the program's path).
std::string restartScriptTemplate();
// The script for a program path (as written into it) and a wait in seconds.
std::string restartScriptText(const std::string& programPath, std::int32_t seconds);
// Writes the script into the run directory; the wait is 2 s unless at least 1 is given.
void writeRestartScript(const std::string& exePath, std::optional<std::int32_t> seconds = std::nullopt);
// Starts the script in a hidden console; it is not waited for.
void startRestartScript();

// The 8.3 form of the path when the system has a shorter one, else the path.
std::string shortPathOf(const std::string& path);
// Ends that process, or this one when no id is given, with exit code 0.
bool terminateProcessById(std::optional<std::uint32_t> processId = std::nullopt);

}  // namespace duskpane
