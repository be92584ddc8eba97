// The program copied as 暗幕誠.exe into a folder 工具, as a user may rename it.
// The second byte of 誠 (D5 5C) is the byte of "\": whatever the program
// builds from its own path must still land in 工具, beside the program.
// Restarting such a copy is tested with the other restarts.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/current_test.h"
#include "tests/e2e/focus_desk.h"
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_driver.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/program_folder.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::changedPixelsOver;
using test_support::fileExists;
using test_support::folderOfThisProgram;
using test_support::saveScreenshot;
using test_support::visibleWindowsFrontToBack;
using test_support::waitUntil;
using test_support::windowTitle;

namespace {

const ProgramPlacement renamedCopy{"", "工具", "暗幕誠.exe"};

// A cold start in a fresh prefix on a busy machine can take a while.
constexpr DWORD startTimeoutMs = 30000;

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// A visible window of another process whose title holds `part`.
HWND otherProgramsWindowTitled(const std::string& part, DWORD ourProcess) {
    for (HWND window : visibleWindowsFrontToBack()) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != ourProcess && windowTitle(window).find(part) != std::string::npos) {
            return window;
        }
    }
    return nullptr;
}

// The text of an editor's edit control, in the system code page.
std::string editorText(HWND editor) {
    HWND edit = FindWindowExA(editor, nullptr, "Edit", nullptr);
    if (!edit) return std::string();
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return std::string();
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             2000, &copied)) {
        return std::string();
    }
    text.resize(copied);
    return text;
}

// The editor is whatever the system associates with .ini files (Wine's notepad here).
TEST(RenamedProgramE2E, WritesItsSettingsBesideItAndOpensThemForEditing) {
    ProgramUnderTest program(renamedCopy);
    ASSERT_TRUE(program.start()) << "could not start " << program.exePath();
    const HWND host = program.waitForHostWindow(startTimeoutMs);
    ASSERT_NE(host, nullptr) << "waited 30 s for the host window";

    const std::string settingsFile = program.fileInFolder("Duskpane.ini");
    ASSERT_TRUE(fileExists(settingsFile))
        << "no settings file beside the program; its folder holds " << testing::PrintToString(filesIn(program.folder()));
    const std::string written = fileBytes(settingsFile);
    EXPECT_EQ(written.size(), 987u) << "the template is written whole";
    EXPECT_EQ(written.substr(0, 12), "[配置项目]\r\n");
    EXPECT_EQ(filesIn(program.folder()), (std::vector<std::string>{"APlayerCaller.dll", "Duskpane.ini", "暗幕誠.exe"}))
        << "nothing is written under a name that begins with the program's";

    // A line only this test writes: the editor must show this very file.
    std::ofstream(settingsFile, std::ios::binary | std::ios::app) << "\r\n#暗幕誠的配置";
    const std::string expected = fileBytes(settingsFile);

    const HWND icon = waitForTrayIcon(startTimeoutMs);
    ASSERT_NE(icon, nullptr) << "waited 30 s for the tray icon";
    clickTrayIcon(icon, true);
    const auto menu = waitForPopupMenu(5000);
    ASSERT_EQ(menu.size(), 6u) << "waited 5 s for the menu";
    ASSERT_EQ(menu[2].children.size(), 4u);
    ASSERT_EQ(menu[2].children[2].caption, "编辑配置");
    chooseMenuItem(menu, {2, 2});

    HWND editor = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] { return (editor = otherProgramsWindowTitled("Duskpane.ini", program.processId())) != nullptr; }, 20000))
        << "waited 20 s for a window of another program titled with Duskpane.ini";
    if (editor) {
        std::string shown;
        EXPECT_TRUE(waitUntil([&] { return (shown = editorText(editor)) == expected; }, 10000))
            << "waited 10 s for the editor to show the " << expected.size() << " bytes of " << settingsFile
            << "; it shows " << shown.size() << " bytes";
        saveScreenshot(currentTestName());
        PostMessageA(editor, WM_CLOSE, 0, 0);
    }

    PostMessageA(host, WM_CLOSE, 0, 0);
    DWORD exitCode = 0;
    EXPECT_TRUE(program.waitForExit(10000, exitCode)) << "waited 10 s for the program to end";
}

// 0x80 is the euro sign in code page 936, a character of one byte: the "\"
// after it separates. Taken for the first byte of two, it made the folder
// above the program's the run directory.
TEST(RenamedProgramE2E, AFolderNamedWithTheEuroSignHoldsItsSettings) {
    ProgramUnderTest program(ProgramPlacement{"", "\x80", "Duskpane.exe"});
    if (GetACP() != 936) GTEST_SKIP() << "the system's code page is " << GetACP() << ", not 936";
    ASSERT_TRUE(fileExists(program.exePath())) << "could not place the program in " << program.folder();
    ASSERT_TRUE(program.start()) << "could not start " << program.exePath();
    const HWND host = program.waitForHostWindow(startTimeoutMs);
    ASSERT_NE(host, nullptr) << "waited 30 s for the host window";
    EXPECT_TRUE(fileExists(program.fileInFolder("Duskpane.ini")))
        << "no settings file beside the program; its folder holds " << testing::PrintToString(filesIn(program.folder()));
    const std::string parent = program.folder().substr(0, program.folder().size() - 2);
    EXPECT_FALSE(fileExists(parent + "\\Duskpane.ini")) << "the settings went into " << parent;
    PostMessageA(host, WM_CLOSE, 0, 0);
    DWORD exitCode = 0;
    EXPECT_TRUE(program.waitForExit(10000, exitCode)) << "waited 10 s for the program to end";
}

// The clip is named relative to the program's folder, so the settings, the
// clip and the player library are all looked for beside 暗幕誠.exe.
TEST(RenamedProgramE2E, PlaysAClipInTheVideoMaskWithThePlayerLibraryBesideIt) {
    const char* const clipName = "clip-h264.mp4";
    const std::string clip = folderOfThisProgram() + "\\test-data\\" + clipName;
    ASSERT_TRUE(fileExists(clip)) << "no test clip at " << clip;
    FocusDesk desk(renamedCopy);
    ASSERT_TRUE(fileExists(desk.program.fileInFolder("APlayerCaller.dll"))) << "the player library is not built";
    ASSERT_TRUE(CopyFileA(clip.c_str(), desk.program.fileInFolder(clipName).c_str(), FALSE));
    ASSERT_EQ(desk.start({{"背景效果", "5"}, {"背景图像", clipName}}), "");

    // A normal window in front: the once-a-second check lets the video play.
    const HWND editor = desk.openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    ASSERT_NE(editor, nullptr) << "the helper could not open the editor";
    desk.apps.bringForward(editor);
    ASSERT_TRUE(waitUntil([&] { return desk.masksDirectlyBeneath(editor); }, 10000))
        << "waited 10 s for the backdrop to lie directly beneath the editor";

    // Part of the mask beside the editor.
    const RECT watched{1100, 200, 1500, 500};
    const DWORD start = GetTickCount();
    const bool moving = waitUntil([&] { return changedPixelsOver(watched, 800) > 1000; }, 45000);
    saveScreenshot(currentTestName());
    EXPECT_TRUE(moving) << "waited 45 s for the video in the mask to move";
    if (moving) std::printf("the video moved %lu ms after the editor came forward\n", GetTickCount() - start);

    PostMessageA(desk.host, WM_CLOSE, 0, 0);
    DWORD exitCode = 0;
    desk.program.waitForExit(10000, exitCode);
}

}  // namespace
}  // namespace duskpane::e2e
