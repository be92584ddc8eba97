#pragma once
#include <cstdint>
#include <string>

namespace duskpane::platform {

// GetShortPathNameA into a buffer of `bufferSize` bytes: the short form when
// it fits, empty when the call fails or needs a larger buffer.
std::string shortPathName(const std::string& path, unsigned bufferSize);
// CreateProcessA of the command line in a hidden window, inheriting nothing
// but the environment and the current directory; waits at most a second for
// it to become idle and never for its end.
bool startHiddenProcess(const std::string& commandLine);
std::uint32_t currentProcessId();
// OpenProcess(PROCESS_TERMINATE) and TerminateProcess; true when it ended.
bool terminateProcess(std::uint32_t processId, unsigned exitCode);

}  // namespace duskpane::platform
