#include "tests/e2e/program_under_test.h"

#include <tlhelp32.h>

#include <fstream>

#include "tests/support/deadline_wait.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::folderOfThisProgram;
using test_support::topLevelWindowsOf;
using test_support::waitUntil;
using test_support::windowClass;
using test_support::windowTitle;

// Under Wine, an X window manager stacks every window it manages beneath the
// unmanaged ones, and Wine hands a window to it as soon as the window is
// activated: a target brought forward would sink beneath the masks (pop-ups
// of another program) on the screen whatever Wine's own z-order says. Wine's
// driver setting "Managed" = "N" keeps every window of the processes started
// afterwards to Wine itself, which stacks them on the screen as on a Windows
// desktop. Windows itself has no such key and ignores it.
void keepWindowsFromTheWindowManager() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
    RegCloseKey(key);
}

namespace {

std::string longPath(const std::string& path) {
    char buffer[MAX_PATH * 2] = {};
    const DWORD length = GetLongPathNameA(path.c_str(), buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : path;
}

std::string imagePathOf(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return std::string();
    char path[MAX_PATH * 2] = {};
    DWORD length = sizeof path;
    const bool ok = QueryFullProcessImageNameA(process, 0, path, &length) != FALSE;
    CloseHandle(process);
    return ok ? std::string(path, length) : std::string();
}

// Gives the process `timeoutMs` to end by itself, then ends it, so that the
// next test never meets it; true when it ended by itself.
bool endWithin(HANDLE process, DWORD timeoutMs) {
    if (WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0) return true;
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
    return false;
}

}  // namespace

DWORD otherInstanceOf(const std::string& exePath, DWORD oldProcessId) {
    DWORD found = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == oldProcessId) continue;
        // Started by its short path, the process may report that form.
        if (lstrcmpiA(longPath(imagePathOf(entry.th32ProcessID)).c_str(), longPath(exePath).c_str()) == 0) {
            found = entry.th32ProcessID;
        }
    }
    CloseHandle(snapshot);
    return found;
}

void closeInstance(DWORD processId) {
    for (HWND window : topLevelWindowsOf(processId)) {
        if (windowTitle(window) == "Duskpane") PostMessageA(window, WM_CLOSE, 0, 0);
    }
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
    if (!process) return;
    endWithin(process, 10000);
    CloseHandle(process);
}

ProgramUnderTest::ProgramUnderTest(const std::string& folderSuffix)
    : ProgramUnderTest(ProgramPlacement{folderSuffix, "", "Duskpane.exe"}) {}

// The driver's texts are GBK at run time, as the program's are: a Chinese
// subfolder or name reaches the ANSI calls as the system code page has it.
ProgramUnderTest::ProgramUnderTest(const ProgramPlacement& placement) : exeName_(placement.exeName) {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    static unsigned counter = 0;
    folder_ = std::string(base) + "duskpane-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(++counter) + placement.folderSuffix;
    CreateDirectoryA(folder_.c_str(), nullptr);
    if (!placement.subfolder.empty()) {
        folder_.append("\\").append(placement.subfolder);
        CreateDirectoryA(folder_.c_str(), nullptr);
    }
    CopyFileA((folderOfThisProgram() + "\\Duskpane.exe").c_str(), exePath().c_str(), FALSE);
    CopyFileA((folderOfThisProgram() + "\\APlayerCaller.dll").c_str(), fileInFolder("APlayerCaller.dll").c_str(), FALSE);
}

ProgramUnderTest::ProgramUnderTest(const std::string& folder, const std::string& writableView) : folder_(folder) {
    for (const char* file : {"Duskpane.exe", "APlayerCaller.dll"}) {
        CopyFileA((folderOfThisProgram() + "\\" + file).c_str(), (writableView + "\\" + file).c_str(), FALSE);
    }
}

ProgramUnderTest::ProgramUnderTest(const ProgramInPlace& inPlace) {
    const std::size_t lastSeparator = inPlace.exePath.find_last_of('\\');
    folder_ = inPlace.exePath.substr(0, lastSeparator);
    exeName_ = inPlace.exePath.substr(lastSeparator + 1);
}

ProgramUnderTest::~ProgramUnderTest() {
    if (running()) endWithin(process_.hProcess, 0);
    if (process_.hProcess) CloseHandle(process_.hProcess);
    if (process_.hThread) CloseHandle(process_.hThread);
}

void ProgramUnderTest::writeSettings(const std::string& bytes) const {
    std::ofstream(fileInFolder("Duskpane.ini"), std::ios::binary) << bytes;
}

bool ProgramUnderTest::start() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Built by appending: GCC 12 warns wrongly of overlapping copies in "\"" + path.
    std::string commandLine = "\"";
    commandLine.append(exePath()).append("\"");
    // Started from elsewhere on purpose: the program must find its own folder.
    return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folderOfThisProgram().c_str(),
                          &startup, &process_) != FALSE;
}

HWND ProgramUnderTest::waitForHostWindow(DWORD timeoutMs) const {
    HWND host = nullptr;
    waitUntil(
        [&] {
            for (HWND window : topLevelWindowsOf(process_.dwProcessId)) {
                if (windowTitle(window) == "Duskpane" && windowClass(window) != "CometLoadDialog" &&
                    GetWindow(window, GW_OWNER) == nullptr && IsWindowVisible(window)) {
                    RECT rect{};
                    GetWindowRect(window, &rect);
                    if (rect.right - rect.left == 100 && rect.bottom - rect.top == 100) host = window;
                }
            }
            return host != nullptr;
        },
        timeoutMs);
    return host;
}

bool ProgramUnderTest::waitForExit(DWORD timeoutMs, DWORD& exitCode) const {
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(process_.hProcess, &exitCode) != FALSE;
}

bool ProgramUnderTest::running() const {
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramUnderTest::close(HWND host, DWORD timeoutMs) {
    if (!running()) return true;
    const bool asked = host && PostMessageA(host, WM_CLOSE, 0, 0);
    return endWithin(process_.hProcess, asked ? timeoutMs : 0);
}

}  // namespace duskpane::e2e
