#include <gtest/gtest.h>
#include <windows.h>

#include "app/process_state.h"
#include "app/restart.h"
#include "tests/win/temp_folder.h"

namespace duskpane {
namespace {

using testing_win::readFileBytes;
using testing_win::TempFolder;

std::string testsFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

// Polls every 50 ms until the condition holds or the time is up.
template <typename Condition>
bool waitUntil(Condition condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Puts a copy of the marker program at folder\Duskpane.exe.
void placeMarkerProgram(const std::string& folder) {
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((testsFolder() + "\\duskpane_marker_program.exe").c_str(), (folder + "\\Duskpane.exe").c_str(),
                          FALSE))
        << "the marker program should be built beside the tests";
}

// The current directory for the life of a test, as the program sets it at start.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& folder) {
        GetCurrentDirectoryA(MAX_PATH, previous_);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentDirectory() { SetCurrentDirectoryA(previous_); }

private:
    char previous_[MAX_PATH] = {};
};

// A folder name with a percent sign, a blank and a variable reference, beside
// a decoy folder named as the command interpreter would read the path if the
// script let it expand: %DUSKPANE_DECOY% becomes "decoy" and the lone
// percent sign vanishes.
TEST(RestartScript, StartsExactlyTheProgramInAFolderWithPercentSigns) {
    TempFolder base;
    const std::string target = base.file("a%DUSKPANE_DECOY%b 100%");
    const std::string decoy = base.file("adecoyb 100");
    placeMarkerProgram(target);
    placeMarkerProgram(decoy);
    SetEnvironmentVariableA("DUSKPANE_DECOY", "decoy");

    createProcessState(target);
    CurrentDirectory current(target);
    writeRestartScript(target + "\\Duskpane.exe");
    const std::string script = readFileBytes(target + "\\Restart.bat");
    EXPECT_NE(script.find("%%DUSKPANE_DECOY%%"), std::string::npos) << script;
    startRestartScript();

    EXPECT_TRUE(waitUntil([&] { return fileExists(target + "\\started.txt"); }, 15000))
        << "waited 15 s for the program in " << target << " to start";
    EXPECT_TRUE(waitUntil([&] { return !fileExists(target + "\\Restart.bat"); }, 15000))
        << "waited 15 s for the script to delete itself";
    EXPECT_EQ(readFileBytes(target + "\\started.txt"), target + "\\Duskpane.exe");
    EXPECT_FALSE(fileExists(decoy + "\\started.txt")) << "the script started the decoy";
    SetEnvironmentVariableA("DUSKPANE_DECOY", nullptr);
    releaseProcessState();
}

TEST(RestartScript, ALongFolderNameIsWrittenInItsShortForm) {
    TempFolder base;
    const std::string folder = base.file("A folder name well beyond eight characters");
    placeMarkerProgram(folder);
    const std::string program = folder + "\\Duskpane.exe";
    const std::string shortForm = shortPathOf(program);
    EXPECT_LT(shortForm.size(), program.size());
    EXPECT_EQ(shortForm.find(' '), std::string::npos) << shortForm;
    // Both forms name the same file.
    EXPECT_TRUE(fileExists(shortForm)) << shortForm;
    EXPECT_EQ(shortPathOf(base.file("missing.exe")), base.file("missing.exe"));
}

}  // namespace
}  // namespace duskpane
