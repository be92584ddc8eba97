#pragma once
#include <string>

namespace duskpane::platform {

// Full path of the running executable, in the ANSI code page.
std::string executablePath();
bool setCurrentDirectory(const std::string& folder);
// OLE on the UI thread: the shell calls and the COM streams need it.
void initializeOle();
// Registers a routine that runs at normal process end (after main returns).
void atNormalExit(void (*routine)());
// Ends the process with this exit code; the routines of atNormalExit run first.
[[noreturn]] void endProcess(int exitCode);

}  // namespace duskpane::platform
