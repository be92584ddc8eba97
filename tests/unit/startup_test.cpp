/*
 * Runs the whole program against faked system calls and checks how it starts and shuts down.
 * runProgram returns once the faked message loop does; the tests then read the recorded calls and
 * the process state, or call the host window's handlers by hand. Fakes and process state are
 * shared globals, so tests that run the program several times reset the fakes between runs, and
 * the shut-down tests clear the calls first to see the shut-down alone. The tests of
 * runDirectoryOf need no running program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/host_window.h"
#include "app/process_state.h"
#include "app/startup.h"
#include "tests/unit/fake/code_page_fake.h"
#include "tests/unit/fake/desktop_composition_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/mask_window_fake.h"
#include "tests/unit/fake/os_version_fake.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/video_player_fake.h"
#include "tests/unit/fake/win_event_hook_fake.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::filesFake;
using fake::hostWindowFake;
using fake::processesFake;
using fake::recordedCalls;
using fake::winEventHookFake;

class Startup : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        // The process state outlives a test, so the windows, hooks and switches of the one before
        // have to be dropped here.
        releaseProcessState();
    }
};

TEST(RunDirectory, IsTheExecutablesFolderWithoutTrailingBackslash) {
    EXPECT_EQ(runDirectoryOf("C:\\Tools\\Duskpane.exe"), "C:\\Tools");
    EXPECT_EQ(runDirectoryOf("C:\\Duskpane.exe"), "C:");
    EXPECT_EQ(runDirectoryOf("\\\\server\\share\\a b\\Duskpane.exe"), "\\\\server\\share\\a b");
}

// The second byte of 誠 (D5 5C), 謀, 淺 and 衆 is the byte of "\".
TEST(RunDirectory, IsNeverCutInsideADoubleByteCharacter) {
    // A plain search for the last backslash byte would stop inside 誠 and give "C:\工具\暗幕" with a
    // stray D5 at its end.
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\工具\\暗幕誠.exe", "C:\\工具"},
        {"C:\\謀\\淺\\衆.exe", "C:\\謀\\淺"},
        {"D:\\暗幕誠.exe", "D:"},
    };
    for (const auto& c : cases) EXPECT_EQ(runDirectoryOf(c.path), c.folder) << c.path;
}

// The program's path comes in the system's code page, whose lead bytes split it.
TEST(RunDirectory, FollowsTheLeadBytesOfTheSystemsCodePage) {
    // If 0x80 or 0xFF were taken for a lead byte in 936, it would swallow the backslash after it
    // and the folder would come out as "C:\Tools". In 932 the bytes 95 5C are one character, so
    // there the folder does end in the byte 5C.
    const struct {
        unsigned codePage;
        const char* path;
        const char* folder;
    } cases[] = {
        {936, "C:\\Tools\\\x80\\Duskpane.exe", "C:\\Tools\\\x80"},  // €, a character of one byte in 936
        {936, "C:\\Tools\\\xFF\\Duskpane.exe", "C:\\Tools\\\xFF"},
        {936, "C:\\工具\\暗幕誠.exe", "C:\\工具"},
        {1252, "C:\\Caf\xE9\\Duskpane.exe", "C:\\Caf\xE9"},  // Café
        {1252, "C:\\Tools\\\x80\\Duskpane.exe", "C:\\Tools\\\x80"},  // € in 1252 too
        {932, "C:\\\x95\\\\Duskpane.exe", "C:\\\x95\\"},  // 表, 95 5C in Shift JIS
    };
    for (const auto& c : cases) {
        fake::codePageFake().ansiCodePage = c.codePage;
        EXPECT_EQ(runDirectoryOf(c.path), c.folder) << c.codePage << ": " << c.path;
    }
    // This test has no fixture to reset the fakes, so the last code page, 932, would otherwise
    // stay in force for later tests that do not reset it.
    fake::resetCodePageFake();
}

TEST_F(Startup, RunsTheStartUpStepsInOrder) {
    EXPECT_EQ(runProgram(), 0);
    const auto& calls = recordedCalls();
    // Other calls may lie between the listed ones: two of the settings reads are named here,
    // though thirteen more keys are read between them.
    EXPECT_TRUE(callsInOrder(calls, {
        "setCurrentDirectory C:\\Tools\\",
        "initializeOle",
        "atNormalExit",
        "registerLoadDialogClass",
        "openHostWindow Duskpane",
        "pathExists C:\\Tools\\Duskpane.ini",
        "readProfileString 配置项目 背景效果 10240",
        "readProfileString 配置项目 调试参数 10240",
        "windowRect",
        "moveWindow -100,-100,100,100",
        "hookWinEvents 3..3",
        "hookWinEvents 32792..32792",
        "showHostWindow",
        "runMessageLoop",
    })) << testing::PrintToString(calls);

    const ProcessState& state = processState();
    EXPECT_EQ(state.runDirectory, "C:\\Tools");
    std::vector<HookId> hooks;
    for (const platform::WinEventHook& hook : state.host.winEventHooks) hooks.push_back(hook.get());
    // The fake hands out the same id for each hook, so two equal entries are expected, one for
    // each hooked range.
    EXPECT_EQ(hooks, (std::vector<HookId>{winEventHookFake().hookResult, winEventHookFake().hookResult}));
    EXPECT_EQ(state.focus.masterSwitch, 1) << "the first activation rebuilds the effect";
}

// The end of a move is hooked only when the masks follow the window in front
// to its screen, and then on its own: never the menu and capture events
// that lie between it and the foreground change.
TEST_F(Startup, TheEndOfAMoveIsHookedOnItsOwnOnlyForTheScreenInFront) {
    const std::vector<std::string> foregroundAlone = {"hookWinEvents 3..3", "hookWinEvents 32792..32792"};
    const std::vector<std::string> withMoveEnd = {"hookWinEvents 3..3", "hookWinEvents 32792..32792",
                                                  "hookWinEvents 11..11"};
    // "3" stands for a value with no meaning of its own: it must hook no more than "0" and "1" do.
    for (const auto& [value, hooks] : {std::pair{"0", foregroundAlone}, std::pair{"1", foregroundAlone},
                                       std::pair{"2", withMoveEnd}, std::pair{"3", foregroundAlone}}) {
        // Drops the hooks of the value before, so that the count below belongs to a single run.
        SetUp();
        filesFake().profileValues["遮罩屏幕"] = value;
        EXPECT_EQ(runProgram(), 0);
        std::vector<std::string> hooked;
        for (const std::string& call : recordedCalls()) {
            if (call.starts_with("hookWinEvents ")) hooked.push_back(call);
        }
        EXPECT_EQ(hooked, hooks) << "遮罩屏幕 " << value;
        EXPECT_EQ(processState().host.winEventHooks.size(), hooks.size()) << "遮罩屏幕 " << value;
    }
}

TEST_F(Startup, ARenamedProgramKeepsItsSettingsAndCurrentDirectoryInItsOwnFolder) {
    // Only the folder follows the executable; the settings file keeps its fixed name. The current
    // directory is set with a trailing backslash, while runDirectory is stored without one.
    processesFake().executablePath = "C:\\工具\\暗幕誠.exe";
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(callsInOrder(recordedCalls(),
                             {"setCurrentDirectory C:\\工具\\", "pathExists C:\\工具\\Duskpane.ini"}))
        << testing::PrintToString(recordedCalls());
    EXPECT_EQ(processState().runDirectory, "C:\\工具");
}

TEST_F(Startup, TheTimerRunsOnlyInTheVideoModes) {
    for (const char* mode : {"0", "1", "2", "3", "4", "5", "6", "7"}) {
        fake::resetAllFakes();
        filesFake().profileValues["背景效果"] = mode;
        runProgram();
        const bool ticking = callsInOrder(recordedCalls(), {"setWindowTimer 1 1000"});
        // Compares two truth values, so a timer started in mode 7 fails just as one missing in
        // mode 5 does.
        EXPECT_EQ(ticking, std::string(mode) == "5" || std::string(mode) == "6") << "mode " << mode;
    }
}

TEST_F(Startup, OnlyTheFirstActivationRebuildsTheEffect) {
    runProgram();
    // runProgram has already been through the first activation, which set the switch to 1. A
    // further activation must leave this 0 alone, or a user's choice would be undone.
    processState().focus.masterSwitch = 0;  // as if switched off from the tray
    hostWindowFake().handlers.activated();
    EXPECT_EQ(processState().focus.masterSwitch, 0);
}

TEST_F(Startup, ShutDownDestroysOverlayThenBackdropThenUnhooks) {
    runProgram();
    MaskState& effect = processState().mask;
    // Known ids replace whatever windows the program opened, so the expected calls name 768 and
    // then 512: the overlay goes first although it is the later member.
    effect.screens = {ScreenWindows{.backdropWindow = 0x200, .overlayWindow = 0x300}};
    recordedCalls().clear();
    hostWindowFake().handlers.destroying();
    EXPECT_TRUE(callsInOrder(recordedCalls(),
                             {"destroyWindow " + std::to_string(0x300), "destroyWindow " + std::to_string(0x200),
                              "unhookWinEvent " + std::to_string(winEventHookFake().hookResult)}))
        << testing::PrintToString(recordedCalls());
}

TEST_F(Startup, ShutDownClosesTheVideoPlayerOnceTheMasksAreGone) {
    for (const char* mode : {"0", "5", "6"}) {
        fake::resetAllFakes();
        filesFake().profileValues["背景效果"] = mode;
        filesFake().profileValues["显示方式"] = "1";
        runProgram();
        recordedCalls().clear();
        hostWindowFake().handlers.destroying();
        const auto& calls = recordedCalls();
        if (std::string(mode) == "0") {
            EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                    [](const std::string& call) { return call.find("VideoPlayer") != std::string::npos; }),
                      0)
                << "mode 0 never loads the player library: " << testing::PrintToString(calls);
            continue;
        }
        // Player 1 is given window 0, which takes it off its window, before it is closed; the
        // hooks are released only after that.
        EXPECT_TRUE(callsInOrder(calls, {"setVideoPlayerWindow 1 0 0,0 -> 1", "closeVideoPlayer 1",
                                         "unhookWinEvent " + std::to_string(winEventHookFake().hookResult)}))
            << "mode " << mode << ": " << testing::PrintToString(calls);
        EXPECT_EQ(processState().mask.videoPlayer, 0) << "mode " << mode;
    }
    // Puts back the fakes that the last video run has changed, so that nothing of it reaches the
    // tests that follow.
    fake::resetMaskWindowFake();
    fake::resetVideoPlayerFake();
    fake::resetOsVersionFake();
    fake::resetDesktopCompositionFake();
}

}  // namespace
}  // namespace duskpane
