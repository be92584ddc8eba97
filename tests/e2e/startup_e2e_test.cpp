/*
 * Runs the program as a separate process and checks what its start does to the settings file and,
 * in the first test, the place and styles of its host window. Both tests read the file only once
 * that window exists, then post WM_CLOSE and expect exit code 0.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "tests/e2e/program_under_test.h"

namespace duskpane::e2e {
namespace {

// A file that cannot be opened gives the same empty string as an empty one. The bytes are not
// converted, so line endings count in a comparison.
std::string fileBytes(const std::string& path) {
    std::string bytes;
    // Sharing for writing lets this succeed while another process still has the file open for
    // writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

TEST(StartupE2E, FirstStartWritesTheTemplateAndHidesTheHostWindow) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.start()) << "could not start Duskpane.exe from " << program.folder();
    HWND host = program.waitForHostWindow();
    ASSERT_NE(host, nullptr) << "waited 15 s for the host window titled Duskpane, 100x100";

    EXPECT_EQ(fileBytes(program.fileInFolder("Duskpane.ini")), settingsTemplate());

    RECT rect{};
    GetWindowRect(host, &rect);
    // Left -100 plus width 100 puts the right edge at 0, just outside the primary screen, which
    // starts at 0,0.
    EXPECT_EQ(rect.left, -100);
    EXPECT_EQ(rect.top, -100);
    EXPECT_EQ(rect.right - rect.left, 100);
    EXPECT_EQ(rect.bottom - rect.top, 100);
    const LONG_PTR exStyle = GetWindowLongPtrA(host, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW) << "no taskbar button";
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_TOPMOST);
    EXPECT_EQ(GetParent(host), nullptr);

    PostMessageA(host, WM_CLOSE, 0, 0);
    // Starting from a value other than 0 keeps an exit code that was never filled in from passing.
    DWORD exitCode = 1234;
    ASSERT_TRUE(program.waitForExit(10000, exitCode)) << "waited 10 s for the process to end after WM_CLOSE";
    EXPECT_EQ(exitCode, 0u);
}

TEST(StartupE2E, AnExistingSettingsFileIsKeptAsItIs) {
    ProgramUnderTest program;
    const std::string settings = "[配置项目]\r\n背景效果=0\r\n托盘图标=0\r\n";
    program.writeSettings(settings);
    ASSERT_TRUE(program.start());
    HWND host = program.waitForHostWindow();
    ASSERT_NE(host, nullptr) << "waited 15 s for the host window";
    EXPECT_EQ(fileBytes(program.fileInFolder("Duskpane.ini")), settings);
    PostMessageA(host, WM_CLOSE, 0, 0);
    DWORD exitCode = 1234;
    ASSERT_TRUE(program.waitForExit(10000, exitCode)) << "waited 10 s for the process to end";
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
}  // namespace duskpane::e2e
