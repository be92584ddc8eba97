#pragma once
// The running program and other processes: its own path and end, starting and
// ending others, the process list and what a process says of itself.
#include <cstdint>
#include <string>
#include <vector>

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

// GetShortPathNameA into a buffer of `bufferSize` bytes: the short form when
// it fits, empty when the call fails or needs a larger buffer.
std::string shortPathName(const std::string& path, unsigned bufferSize);
// CreateProcessA of exactly this program (no search) with the command line,
// in a hidden window and in the given current directory, inheriting nothing
// but the environment; waits at most a second for it to become idle and never
// for its end.
bool startHiddenProcess(const std::string& program, const std::string& commandLine, const std::string& currentFolder);
// GetSystemDirectoryA: the system folder without a trailing separator; empty on failure.
std::string systemFolder();
std::uint32_t currentProcessId();
// OpenProcess(PROCESS_TERMINATE) and TerminateProcess; true when it ended.
bool terminateProcess(std::uint32_t processId, unsigned exitCode);

struct RunningProcess {
    std::uint32_t processId = 0;
    std::string exeFileName;  // the executable's file name without its folder, as the snapshot names it
};

// The processes of a snapshot (CreateToolhelp32Snapshot), in its order; the
// calling process is among them. Empty when no snapshot can be taken.
std::vector<RunningProcess> runningProcesses();

// When the process was created (GetProcessTimes, 100 ns units since 1601),
// opened with limited query rights; 0 when it cannot be opened or asked.
std::uint64_t processCreationTime(std::uint32_t processId);
// The full path of the process's executable in the ANSI code page
// (QueryFullProcessImageNameA, limited query rights); empty when it cannot
// be opened or asked.
std::string processImagePath(std::uint32_t processId);

}  // namespace duskpane::platform
