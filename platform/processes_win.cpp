/*
 * Covers the running program and other processes, which callers know only by their ids. Each
 * function that takes an id opens its own handle with just the rights it needs and closes it on
 * return, so nothing stays open between calls. Windows reuses ids once a process is gone, so an id
 * kept for later may name a different process; its creation time tells the two apart.
 */
#include <windows.h>
#include <ole2.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <vector>

#include "platform/optional_functions.h"
#include "platform/processes.h"
#include "platform/scoped_handles.h"

namespace duskpane::platform {

std::string executablePath() {
    // Paths may exceed MAX_PATH on newer systems; grow until the name fits.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::string();
        // Equality means the name was cut, so the loop tries again with 520 bytes, then 1040,
        // until one byte is left for the closing zero.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool setCurrentDirectory(const std::string& folder) { return SetCurrentDirectoryA(folder.c_str()) != FALSE; }

void initializeOle() { OleInitialize(nullptr); }

void atNormalExit(void (*routine)()) { std::atexit(routine); }

// std::exit also destroys static objects but does not unwind the stack, so the locals of the
// callers are not destroyed.
void endProcess(int exitCode) { std::exit(exitCode); }

std::string shortPathName(const std::string& path, unsigned bufferSize) {
    if (bufferSize == 0) return std::string();
    std::vector<char> buffer(bufferSize, '\0');
    const DWORD length = GetShortPathNameA(path.c_str(), buffer.data(), bufferSize);
    // A result of bufferSize or more is the size the short form would need.
    if (length == 0 || length >= bufferSize) return std::string();
    return std::string(buffer.data(), length);
}

bool startHiddenProcess(const std::string& program, const std::string& commandLine, const std::string& currentFolder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');  // CreateProcessA may write into its command line
    // Naming the program separately keeps the system from guessing it from the command line, where
    // a path with spaces is ambiguous. The child still gets the line as given, including whatever
    // the caller put as its first word.
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, currentFolder.c_str(),
                        &startup, &started)) {
        return false;
    }
    ScopedHandle process(started.hProcess);
    ScopedHandle thread(started.hThread);
    // The result is ignored: a child that is still busy after the second, or has no message queue
    // to wait for, counts as started all the same.
    WaitForInputIdle(process.get(), 1000);
    return true;
}

std::string systemFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    return std::string(folder, length);
}

std::uint32_t currentProcessId() { return GetCurrentProcessId(); }

bool terminateProcess(std::uint32_t processId, unsigned exitCode) {
    ScopedHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    if (!process.valid()) return false;
    // The call only begins the ending, so the process may still exist for a moment after true is
    // returned.
    return TerminateProcess(process.get(), exitCode) != FALSE;
}

namespace {

// Limited query rights are granted on processes of other users and on
// elevated ones, where full query rights are refused.
constexpr DWORD processQueryLimitedInformation = 0x1000;

}  // namespace

std::vector<RunningProcess> runningProcesses() {
    std::vector<RunningProcess> processes;
    ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return processes;
    PROCESSENTRY32 entry{};
    // Process32First fails unless the size is set beforehand, and the list would come back empty.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        processes.push_back(RunningProcess{entry.th32ProcessID, entry.szExeFile});
    }
    return processes;
}

std::uint64_t processCreationTime(std::uint32_t processId) {
    ScopedHandle process(OpenProcess(processQueryLimitedInformation, FALSE, processId));
    FILETIME created, exited, kernel, user;
    // GetProcessTimes needs all four outputs, though only the creation time is used.
    if (!process.valid() || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return 0;
    // The cast must come before the shift, as a 32-bit value cannot be shifted by 32. Halves of 1
    // and 5 give 4294967301.
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

std::string processImagePath(std::uint32_t processId) {
    const auto queryImageName = optional::QueryFullProcessImageNameA();
    ScopedHandle process(OpenProcess(processQueryLimitedInformation, FALSE, processId));
    if (!process.valid()) return std::string();
    // A longer path fails here and is left to the snapshot.
    char path[MAX_PATH] = {};
    // Goes in as the buffer size and comes back as the length without the closing zero.
    DWORD length = MAX_PATH;
    if (!queryImageName(process.get(), 0, path, &length)) return std::string();
    return std::string(path, length);
}

}  // namespace duskpane::platform
