/*
 * Starts, identifies and ends processes through the ANSI Win32 calls; the functions share no
 * state, and the handles they open are held by ScopedHandle for the length of one call.
 */
#include <windows.h>

#include <vector>

#include "platform/process_control.h"
#include "platform/scoped_handles.h"

namespace duskpane::platform {

std::string shortPathName(const std::string& path, unsigned bufferSize) {
    if (bufferSize == 0) return std::string();
    std::vector<char> buffer(bufferSize, '\0');
    // On success the length leaves out the closing zero: a short form of 12 characters needs a
    // bufferSize of 13, while with 12 the call returns 13 and the result is empty.
    const DWORD length = GetShortPathNameA(path.c_str(), buffer.data(), bufferSize);
    // A result of bufferSize or more is the size the short form would need.
    if (length == 0 || length >= bufferSize) return std::string();
    return std::string(buffer.data(), length);
}

bool startHiddenProcess(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');  // CreateProcessA may write into its command line
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return false;
    }
    // After a successful start both handles are ours to close; closing them does not end the
    // child.
    ScopedHandle process(started.hProcess);
    ScopedHandle thread(started.hThread);
    WaitForInputIdle(process.get(), 1000);
    return true;
}

std::uint32_t currentProcessId() { return GetCurrentProcessId(); }

bool terminateProcess(std::uint32_t processId, unsigned exitCode) {
    ScopedHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    if (!process.valid()) return false;
    return TerminateProcess(process.get(), exitCode) != FALSE;
}

}  // namespace duskpane::platform
