// Duskpane run from a folder it may not write to, as from a protected program
// folder: it runs on the template's values without a settings file, and
// "重启程序", which cannot leave its script there, restarts it through the
// temporary folder. Where no script can be written anywhere, it stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/host_ids.h"
#include "tests/e2e/program_masks.h"
#include "tests/e2e/program_under_test.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::fileExists;
using test_support::topLevelWindowsOf;
using test_support::waitUntil;
using test_support::windowClass;
using test_support::windowTitle;

namespace {

// The test bed mounts such a folder read-only and names it, and a writable
// view of it through which the program is put there.
struct ReadOnlyFolder {
    const char* folder = std::getenv("DUSKPANE_READ_ONLY_FOLDER");
    const char* writableView = std::getenv("DUSKPANE_READ_ONLY_FOLDER_SOURCE");
    bool provided() const { return folder != nullptr && writableView != nullptr; }
};

void expectNotWritable(const ProgramUnderTest& program) {
    const HANDLE probe = CreateFileA(program.fileInFolder("probe.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
    EXPECT_EQ(probe, INVALID_HANDLE_VALUE) << program.folder() << " can be written to";
}

std::string temporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return std::string(folder, length);
}

std::string windowsFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder, length);
}

// A "Restart.bat" that, if anything ever runs it, leaves a file saying so.
class DecoyScript {
public:
    DecoyScript(const std::string& folder, const std::string& marker)
        : script_(folder + "\\Restart.bat"), marker_(marker) {
        CreateDirectoryA(folder.c_str(), nullptr);
        std::ofstream(script_, std::ios::binary) << "@echo ran> \"" << marker_ << "\"\r\n";
    }
    ~DecoyScript() {
        DeleteFileA(script_.c_str());
        DeleteFileA(marker_.c_str());
    }
    DecoyScript(const DecoyScript&) = delete;
    DecoyScript& operator=(const DecoyScript&) = delete;

    bool placed() const { return fileExists(script_); }
    bool ran() const { return fileExists(marker_); }
    const std::string& script() const { return script_; }

private:
    std::string script_;
    std::string marker_;
};

// An environment variable of this process, and so of the programs it starts, for a while.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        char old[4096] = {};
        const DWORD length = GetEnvironmentVariableA(name, old, sizeof old);
        had_ = length > 0 && length < sizeof old;
        if (had_) old_.assign(old, length);
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

std::vector<std::string> textsOfClass(HWND parent, const char* className) {
    std::vector<std::string> texts;
    for (HWND child = FindWindowExA(parent, nullptr, className, nullptr); child;
         child = FindWindowExA(parent, child, className, nullptr)) {
        char text[512] = {};
        GetWindowTextA(child, text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}

// Class, title and visibility of each top-level window of a process.
std::vector<std::string> windowsOf(DWORD processId) {
    std::vector<std::string> shown;
    for (HWND window : topLevelWindowsOf(processId)) {
        shown.push_back(windowClass(window) + " \"" + windowTitle(window) + "\"" +
                        (IsWindowVisible(window) ? " visible" : " hidden"));
    }
    return shown;
}

HWND messageBoxOf(DWORD processId) {
    for (HWND window : topLevelWindowsOf(processId)) {
        if (windowClass(window) == "#32770" && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// Without the temporary folder to fall back on, an old "重启程序" had the
// system search for "Restart.bat" (the program's folder, the current one, the
// system folders and PATH) and ran whichever it found: decoys lie in the
// Windows folder and in a folder on PATH.
TEST(ReadOnlyFolderE2E, RunsOnTheTemplatesValuesAndRestartsThroughTheTemporaryFolder) {
    const ReadOnlyFolder readOnly;
    if (!readOnly.provided()) GTEST_SKIP() << "no read-only folder was provided";
    ProgramUnderTest program(readOnly.folder, readOnly.writableView);
    ASSERT_TRUE(fileExists(program.fileInFolder("Duskpane.exe")));
    ASSERT_NO_FATAL_FAILURE(expectNotWritable(program));

    const std::string markers = temporaryFolder() + "duskpane-decoys-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(markers.c_str(), nullptr);
    const DecoyScript inWindows(windowsFolder(), markers + "\\windows-folder.txt");
    const DecoyScript onPath(markers + "\\on-path", markers + "\\on-path.txt");
    ASSERT_TRUE(inWindows.placed()) << inWindows.script();
    ASSERT_TRUE(onPath.placed()) << onPath.script();
    char path[8192] = {};
    GetEnvironmentVariableA("PATH", path, sizeof path);
    const ScopedVariable searched("PATH", markers + "\\on-path;" + path);

    ASSERT_TRUE(program.start());
    const HWND host = program.waitForHostWindow(30000);
    ASSERT_NE(host, nullptr) << "waited 30 s for the host window";
    // The template's "背景效果" 2 shows the frosted backdrop under a coloured overlay.
    MaskWindows masks;
    ASSERT_TRUE(waitUntil(
        [&] {
            masks = maskWindowsOf(program.processId(), host);
            return masks.backdrop != nullptr && masks.overlay != nullptr && IsWindowVisible(masks.backdrop) &&
                   IsWindowVisible(masks.overlay);
        },
        30000))
        << "waited 30 s for a backdrop and an overlay to show";
    EXPECT_FALSE(fileExists(program.fileInFolder("Duskpane.ini")));

    DWORD_PTR result = 0;
    SendMessageTimeoutA(host, WM_COMMAND, commandRestartProgram, 0, SMTO_NORMAL, 10000, &result);
    DWORD exitCode = 0;
    ASSERT_TRUE(program.waitForExit(15000, exitCode)) << "waited 15 s for the program to end after the restart";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(fileExists(program.fileInFolder("Restart.bat")));

    DWORD newInstance = 0;
    EXPECT_TRUE(waitUntil([&] { return (newInstance = otherInstanceOf(program.exePath(), program.processId())) != 0; },
                          30000))
        << "waited 30 s for a new instance of " << program.exePath();
    const std::string script = temporaryFolder() + "Restart.bat";
    EXPECT_TRUE(waitUntil([&] { return !fileExists(script); }, 15000))
        << "waited 15 s for " << script << " to delete itself";
    if (newInstance) closeInstance(newInstance);
    EXPECT_FALSE(inWindows.ran()) << "the Restart.bat in the Windows folder ran";
    EXPECT_FALSE(onPath.ran()) << "the Restart.bat on PATH ran";
    RemoveDirectoryA((markers + "\\on-path").c_str());
    RemoveDirectoryA(markers.c_str());
}

// The temporary folder read-only as well: nowhere to write the script. The
// program keeps its masks, says so in a message box (there is no tray icon),
// and runs on.
TEST(ReadOnlyFolderE2E, WithNowhereToWriteTheScriptTheProgramStaysAndSaysSo) {
    const ReadOnlyFolder readOnly;
    if (!readOnly.provided()) GTEST_SKIP() << "no read-only folder was provided";
    ProgramUnderTest program(readOnly.folder, readOnly.writableView);
    ASSERT_NO_FATAL_FAILURE(expectNotWritable(program));
    std::ofstream(std::string(readOnly.writableView) + "\\Duskpane.ini", std::ios::binary)
        << "[配置项目]\r\n背景效果=0\r\n托盘图标=0\r\n";
    const ScopedVariable tmp("TMP", readOnly.folder);
    const ScopedVariable temp("TEMP", readOnly.folder);

    ASSERT_TRUE(program.start());
    const HWND host = program.waitForHostWindow(30000);
    ASSERT_NE(host, nullptr) << "waited 30 s for the host window";
    MaskWindows masks;
    ASSERT_TRUE(waitUntil(
        [&] {
            masks = maskWindowsOf(program.processId(), host);
            return masks.backdrop != nullptr && IsWindowVisible(masks.backdrop);
        },
        30000))
        << "waited 30 s for the backdrop to show";

    // The box holds the command's handler: post, not send.
    PostMessageA(host, WM_COMMAND, commandRestartProgram, 0);
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (box = messageBoxOf(program.processId())) != nullptr; }, 15000))
        << "waited 15 s for a message box";
    EXPECT_EQ(windowTitle(box), "Duskpane");
    const std::vector<std::string> texts = textsOfClass(box, "Static");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "重启失败：无法写入或启动重启脚本，程序继续运行！"), texts.end())
        << testing::PrintToString(texts);
    EXPECT_TRUE(IsWindowVisible(masks.backdrop)) << "the masks stay while the box is shown";
    SendMessageTimeoutA(box, WM_CLOSE, 0, 0, SMTO_NORMAL, 5000, nullptr);

    EXPECT_TRUE(waitUntil([&] { return messageBoxOf(program.processId()) == nullptr; }, 5000))
        << "waited 5 s for the box to close";
    EXPECT_TRUE(program.running());
    EXPECT_TRUE(IsWindow(host) && IsWindowVisible(masks.backdrop)) << "the host and the masks are still there";
    EXPECT_FALSE(fileExists(program.fileInFolder("Restart.bat")));

    PostMessageA(host, WM_CLOSE, 0, 0);
    DWORD exitCode = 1234;
    EXPECT_TRUE(program.waitForExit(10000, exitCode))
        << "waited 10 s for the program to end; its windows: " << testing::PrintToString(windowsOf(program.processId()));
}

}  // namespace
}  // namespace duskpane::e2e
