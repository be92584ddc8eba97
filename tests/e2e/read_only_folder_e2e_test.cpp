// Duskpane run from a folder it may not write to, as from a protected program
// folder: it runs on the template's values without a settings file, and
// "重启程序", which cannot leave its script there, still ends it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/tray_menu.h"
#include "tests/e2e/program_masks.h"
#include "tests/e2e/program_under_test.h"
#include "tests/support/deadline_wait.h"

namespace duskpane::e2e {

using test_support::waitUntil;

namespace {

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(ReadOnlyFolderE2E, RunsOnTheTemplatesValuesAndARestartStillEndsIt) {
    // The test bed mounts such a folder read-only and names it, and a writable
    // view of it through which the program is put there.
    const char* folder = std::getenv("DUSKPANE_READ_ONLY_FOLDER");
    const char* writableView = std::getenv("DUSKPANE_READ_ONLY_FOLDER_SOURCE");
    if (folder == nullptr || writableView == nullptr) GTEST_SKIP() << "no read-only folder was provided";
    ProgramUnderTest program(folder, writableView);
    ASSERT_TRUE(fileExists(program.fileInFolder("Duskpane.exe")));
    const HANDLE probe = CreateFileA(program.fileInFolder("probe.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
    ASSERT_EQ(probe, INVALID_HANDLE_VALUE) << program.folder() << " can be written to";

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
}

}  // namespace
}  // namespace duskpane::e2e
