#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_driver.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::fileExists;
using test_support::waitUntil;

namespace {

// The names of the files in a folder that match a pattern such as "*.bat".
std::vector<std::string> filesMatching(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void restartsFromItsFolder(const ProgramPlacement& placement) {
    ProgramUnderTest program(placement);
    program.writeSettings("[配置项目]\r\n背景效果=0\r\n托盘图标=1\r\n");
    ASSERT_TRUE(program.start()) << "could not start " << program.exePath();
    ASSERT_NE(program.waitForHostWindow(30000), nullptr) << "waited 30 s for the host window";
    HWND icon = waitForTrayIcon(30000);
    ASSERT_NE(icon, nullptr) << "waited 30 s for the tray icon";

    clickTrayIcon(icon, true);
    const auto menu = waitForPopupMenu(5000);
    ASSERT_EQ(menu.size(), 6u) << "waited 5 s for the menu";
    chooseMenuItem(menu, {2, 3});

    DWORD exitCode = 1234;
    ASSERT_TRUE(program.waitForExit(10000, exitCode)) << "waited 10 s for the old instance to end";
    EXPECT_EQ(exitCode, 0u);
    const std::string exe = program.exePath();
    DWORD newInstance = 0;
    EXPECT_TRUE(waitUntil([&] { return (newInstance = otherInstanceOf(exe, program.processId())) != 0; }, 30000))
        << "waited 30 s for a new instance of " << exe;
    EXPECT_TRUE(waitUntil([&] { return !fileExists(program.fileInFolder("Restart.bat")); }, 15000))
        << "waited 15 s for Restart.bat to delete itself";
    EXPECT_EQ(filesMatching(program.folder(), "*.bat"), std::vector<std::string>()) << "no script is left behind";
    if (newInstance) {
        EXPECT_NE(waitForTrayIcon(30000), nullptr) << "waited 30 s for the new instance to show its icon";
        closeInstance(newInstance);
    }
}

TEST(RestartE2E, ANewInstanceStartsFromTheSameFolder) { ASSERT_NO_FATAL_FAILURE(restartsFromItsFolder({})); }

// The command interpreter would expand %PATH% and drop a lone %: the script must not let it.
TEST(RestartE2E, AFolderWithABlankAndPercentSignsDoesNotMisleadTheScript) {
    ASSERT_NO_FATAL_FAILURE(restartsFromItsFolder({" 100% a%PATH%b", "", "Duskpane.exe"}));
}

// The second byte of 誠 (D5 5C) is the byte of "\": the script must still
// be written into 工具 under its own name, and start 暗幕誠.exe again.
TEST(RestartE2E, AProgramRenamedWithChineseCharactersStartsItselfAgain) {
    ASSERT_NO_FATAL_FAILURE(restartsFromItsFolder({"", "工具", "暗幕誠.exe"}));
}

}  // namespace
}  // namespace duskpane::e2e
