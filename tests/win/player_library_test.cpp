/*
 * Checks what the video mode does when the player library can't be found, by running a copy of the
 * test program in a temporary folder as a separate process. The parent test starts that copy with
 * a filter that picks the disabled child test, and the child tries to open the mask windows in the
 * video mode. The parent then looks through the top-level windows for the child's message box,
 * reads its text, clicks OK and collects the exit code.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/process_state.h"
#include "mask/mask_windows.h"
#include "platform/scoped_handles.h"
#include "tests/support/message_pump.h"
#include "tests/win/temp_folder.h"

namespace duskpane {
namespace {

using testing_win::TempFolder;

std::string thisExecutable() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

struct MessageBoxSearch {
    DWORD processId;
    HWND found;
};

// Returning FALSE ends the enumeration at the first match, and found stays null if nothing
// matches. #32770 is the system's window class for dialogs, message boxes included, so the process
// id is needed to rule out those of other programs.
BOOL CALLBACK findDialogOfProcess(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<MessageBoxSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner == search->processId && std::string(className) == "#32770" && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Run only as the child of the test below, from a folder without the library.
TEST(PlayerLibraryChild, DISABLED_OpensTheVideoMode) {
    const EffectSettings settings{.effectMode = 5, .backgroundImage = "C:\\clip.mp4"};
    const EffectPlan plan =
        planEffect(settings, EffectEnvironment{.monitors = {{{0, 0, 640, 480}, true}}}, EffectPlan{});
    openMaskWindows(processState().mask, plan, 0, false);
    ADD_FAILURE() << "the video mode opened without the player library";
}

TEST(PlayerLibrary, WithoutItTheVideoModeNamesLibraryAndFunctionAndEnds) {
    TempFolder folder;
    const std::string copy = folder.file("duskpane_win_tests.exe");
    ASSERT_TRUE(CopyFileA(thisExecutable().c_str(), copy.c_str(), FALSE));
    // The DISABLED_ prefix keeps the child test out of ordinary runs, so the flag is needed here.
    // The filter doesn't match this test, so the child can't start a further child.
    std::string commandLine = "\"" + copy +
                              "\" --gtest_also_run_disabled_tests --gtest_filter=PlayerLibraryChild.DISABLED_*";
    // The child's own test report would only muddle this one's.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    // Inheritance takes both this handle's attribute and the TRUE passed to CreateProcessA.
    platform::ScopedHandle nul(CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0,
                                           nullptr));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul.get();
    startup.hStdError = nul.get();
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               folder.path().c_str(), &startup, &child));

    MessageBoxSearch search{child.dwProcessId, nullptr};
    // The box may take a while to appear, so the windows are enumerated anew on each check.
    const bool shown = test_support::pumpUntil(
        [&] {
            EnumWindows(findDialogOfProcess, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        15000);
    std::string text;
    if (shown) {
        char buffer[512] = {};
        GetDlgItemTextA(search.found, 0xFFFF, buffer, sizeof buffer);  // the text of a message box
        text = buffer;
        char title[64] = {};
        GetWindowTextA(search.found, title, sizeof title);
        EXPECT_EQ(std::string(title), "Duskpane");
        SendMessageA(GetDlgItem(search.found, IDOK), BM_CLICK, 0, 0);
    }
    const bool ended = WaitForSingleObject(child.hProcess, 10000) == WAIT_OBJECT_0;
    DWORD exitCode = 0;
    GetExitCodeProcess(child.hProcess, &exitCode);
    // The exit code was read before this, so 99 never reaches exitCode.
    if (!ended) TerminateProcess(child.hProcess, 99);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);

    // The fatal checks wait until the handles are closed, because a failing ASSERT returns from
    // the test at once.
    ASSERT_TRUE(shown) << "waited 15 s for a message box of the child process";
    EXPECT_NE(text.find("APlayerCaller.dll"), std::string::npos) << text;
    EXPECT_NE(text.find("APlayer_Create"), std::string::npos) << text;
    ASSERT_TRUE(ended) << "waited 10 s for the child to end after the message was confirmed";
    EXPECT_EQ(exitCode, 1u) << "the process ends there instead of going on";
}

}  // namespace
}  // namespace duskpane
