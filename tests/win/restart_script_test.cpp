#include <gtest/gtest.h>
#include <windows.h>

#include "app/restart.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/program_folder.h"
#include "tests/win/temp_folder.h"

namespace duskpane {
namespace {

using test_support::fileExists;
using test_support::folderOfThisProgram;
using test_support::waitUntil;
using testing_win::readFileBytes;
using testing_win::TempFolder;

// Started by its short path, a program may see itself under that form.
std::string longPath(const std::string& path) {
    char buffer[MAX_PATH * 2] = {};
    const DWORD length = GetLongPathNameA(path.c_str(), buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : path;
}

// Puts a copy of the marker program at folder\Duskpane.exe.
void placeMarkerProgram(const std::string& folder) {
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((folderOfThisProgram() + "\\duskpane_marker_program.exe").c_str(), (folder + "\\Duskpane.exe").c_str(),
                          FALSE))
        << "the marker program should be built beside the tests";
}

// The current directory for the life of a test.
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

// Folder names with percent signs, beside decoy folders named as the command
// interpreter would read the path if the script let it expand: %DKD% becomes
// "decoy" and a lone percent sign vanishes. The first name is its own short
// form, so the script holds it as it is; the second is written in the short
// form the system makes of it.
TEST(RestartScript, StartsExactlyTheProgramInAFolderWithPercentSigns) {
    const struct {
        const char* folder;
        const char* decoy;
        const char* written;  // the end of the start line, when the folder keeps its name
    } cases[] = {
        {"A%DKD%B", "ADECOYB", "\\A%%DKD%%B\\Duskpane.exe\"\r\n"},
        {"a%DKD%b 100%", "adecoyb 100", nullptr},
    };
    SetEnvironmentVariableA("DKD", "decoy");
    for (const auto& c : cases) {
        TempFolder base;
        const std::string target = base.file(c.folder);
        const std::string decoy = base.file(c.decoy);
        placeMarkerProgram(target);
        placeMarkerProgram(decoy);

        // The decoy's folder is the current one: the script must run in its own all the same.
        CurrentDirectory current(decoy);
        ASSERT_EQ(writeRestartScript(target, target + "\\Duskpane.exe"), target);
        const std::string script = readFileBytes(target + "\\Restart.bat");
        if (c.written) {
            EXPECT_NE(script.find(c.written), std::string::npos) << script;
        }
        ASSERT_TRUE(startRestartScript(target));

        EXPECT_TRUE(waitUntil([&] { return fileExists(target + "\\started.txt"); }, 15000, 50))
            << "waited 15 s for the program in " << target << " to start";
        EXPECT_TRUE(waitUntil([&] { return !fileExists(target + "\\Restart.bat"); }, 15000, 50))
            << "waited 15 s for the script to delete itself";
        EXPECT_EQ(longPath(readFileBytes(target + "\\started.txt")), longPath(target + "\\Duskpane.exe"));
        EXPECT_FALSE(fileExists(decoy + "\\started.txt")) << "the script started the decoy in " << decoy;
    }
    SetEnvironmentVariableA("DKD", nullptr);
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
