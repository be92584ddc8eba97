/*
 * Checks how the program restarts itself through a small batch file that waits, starts the program
 * again and deletes itself. restartProgram() looks for its executable, writes the script to the
 * program's folder or else the temporary one, starts it hidden, and after that tears down icon,
 * masks and hooks and ends its own process. The fakes record system calls as text, so the tests
 * compare the script's exact content and the order of calls. The failing cases show that until the
 * script has started, the running program is left untouched and the user is told what went wrong.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/host_window.h"
#include "app/process_state.h"
#include "app/restart.h"
#include "app/startup.h"
#include "app/tray_icon.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"
#include "tests/unit/fake/notification_area_fake.h"
#include "tests/unit/fake/processes_fake.h"

namespace duskpane {
namespace {

using fake::filesFake;
using fake::notificationAreaFake;
using fake::processesFake;
using fake::recordedCalls;

class Restart : public testing::Test {
protected:
    void SetUp() override {
        // First: the hooks the last case held go back to the fakes they came from.
        releaseProcessState();
        fake::resetAllFakes();
        createProcessState("C:\\Program Files\\Duskpane");
        processesFake().executablePath = "C:\\Program Files\\Duskpane\\Duskpane.exe";
    }

    static std::string writtenScript() {
        return filesFake().writtenFiles["C:\\Program Files\\Duskpane\\Restart.bat"];
    }
};

TEST_F(Restart, TheScriptStartsTheProgramByItsShortPath) {
    processesFake().shortPaths["C:\\Program Files\\Duskpane\\Duskpane.exe"] = "C:\\PROGRA~1\\DUSKPANE\\DUSKPANE.EXE";
    // The returned folder is the one the script was written to. A restart also uses it as the
    // script's working folder, where the relative del Restart.bat finds the file.
    EXPECT_EQ(writeRestartScript("C:\\Program Files\\Duskpane", "C:\\Program Files\\Duskpane\\Duskpane.exe"),
              "C:\\Program Files\\Duskpane");
    // The start command takes a first quoted argument as the window title, so the empty pair of
    // quotes keeps the quoted path from being read as one.
    EXPECT_EQ(writtenScript(),
              "@echo off \r\n"
              "@ping 127.0.0.1 -n 2 >nul\r\n"
              "start \"\" \"C:\\PROGRA~1\\DUSKPANE\\DUSKPANE.EXE\"\r\n"
              "del Restart.bat");
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {"shortPathName C:\\Program Files\\Duskpane\\Duskpane.exe 38"}))
        << "the buffer is as long as the path";
}

TEST_F(Restart, TheWaitIsTwoSecondsUnlessAtLeastOneIsGiven) {
    // No value, 0 and -3 fall back to 2, while 1 and the largest 32-bit value pass unchanged. The
    // space after each number matters: without it, -n 1 would also be found in -n 15.
    const std::pair<std::optional<std::int32_t>, const char*> cases[] = {
        {std::nullopt, "-n 2 "}, {0, "-n 2 "}, {-3, "-n 2 "}, {1, "-n 1 "}, {15, "-n 15 "}, {2147483647, "-n 2147483647 "},
    };
    for (const auto& [seconds, expected] : cases) {
        writeRestartScript("C:\\Program Files\\Duskpane", "C:\\D\\Duskpane.exe", seconds);
        EXPECT_NE(writtenScript().find(std::string("@ping 127.0.0.1 ") + expected + ">nul\r\n"), std::string::npos)
            << (seconds ? std::to_string(*seconds) : "none") << ": " << writtenScript();
    }
}

// The command interpreter expands %NAME%, %0..%9 and %~ even between double
// quotes, so every percent sign of the path is doubled in the script.
TEST_F(Restart, PercentSignsInThePathCannotChangeTheCommand) {
    const struct {
        const char* path;
        const char* startLine;
    } cases[] = {
        {"C:\\100%\\Duskpane.exe", "start \"\" \"C:\\100%%\\Duskpane.exe\""},
        {"C:\\a%PATH%b\\Duskpane.exe", "start \"\" \"C:\\a%%PATH%%b\\Duskpane.exe\""},
        {"C:\\x%~dp0\\%1 %*\\Duskpane.exe", "start \"\" \"C:\\x%%~dp0\\%%1 %%*\\Duskpane.exe\""},
        {"D:\\晨雾 & co\\Duskpane.exe", "start \"\" \"D:\\晨雾 & co\\Duskpane.exe\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(restartScriptText(c.path, 2),
                  std::string("@echo off \r\n@ping 127.0.0.1 -n 2 >nul\r\n") + c.startLine + "\r\ndel Restart.bat")
            << c.path;
    }
}

TEST_F(Restart, APathHoldingTheSecondsPlaceholderStaysWhole) {
    // The path contains 秒数, the text that stands for the seconds while the script is put together.
    // If the number were filled in after the path, the folder would turn into C:\3.
    EXPECT_EQ(restartScriptText("C:\\秒数\\Duskpane.exe", 3),
              "@echo off \r\n@ping 127.0.0.1 -n 3 >nul\r\nstart \"\" \"C:\\秒数\\Duskpane.exe\"\r\ndel Restart.bat");
}

TEST_F(Restart, TheShortFormIsTakenOnlyWhenItIsShorter) {
    processesFake().shortPaths["C:\\Long Folder\\Duskpane.exe"] = "C:\\LONGFO~1\\Duskpane.exe";
    processesFake().shortPaths["C:\\D\\Duskpane.exe"] = "C:\\D\\Duskpane.exe";  // needs one byte more than the buffer
    // The short form plus its closing zero must fit in a buffer as long as the original path.
    // C:\LONGFO~1\Duskpane.exe needs 24 + 1 bytes of 27 and fits; C:\D\Duskpane.exe needs 17 + 1
    // of 17 and does not, so the given path is returned.
    EXPECT_EQ(shortPathOf("C:\\Long Folder\\Duskpane.exe"), "C:\\LONGFO~1\\Duskpane.exe");
    EXPECT_EQ(shortPathOf("C:\\D\\Duskpane.exe"), "C:\\D\\Duskpane.exe");
    EXPECT_EQ(shortPathOf("C:\\Missing\\Duskpane.exe"), "C:\\Missing\\Duskpane.exe") << "the call fails";
    EXPECT_EQ(shortPathOf(""), "");
}

// The start line of the real interpreter, by its full path, for the script in `folder`.
std::string startCall(const std::string& folder) {
    // The /d switch skips the interpreter's AutoRun commands and /c ends it after the script. The
    // script is named relative to the working folder, which comes last, so the command line is the
    // same wherever the script lies.
    return "startHiddenProcess C:\\Windows\\system32\\cmd.exe | \"C:\\Windows\\system32\\cmd.exe\" /d /c .\\Restart.bat | " +
           folder;
}

bool calledAny(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes) {
    for (const std::string& call : calls) {
        for (const std::string& prefix : prefixes) {
            if (call.rfind(prefix, 0) == 0) return true;
        }
    }
    return false;
}

// What tearing the program down would call, and ending it.
const std::vector<std::string> teardownCalls = {"deleteNotifyIcon", "destroyWindow", "unhookWinEvent", "preciseWait",
                                                "terminateProcess"};

// The script is written and started before anything is torn down: a restart
// that cannot happen must leave the program whole.
TEST_F(Restart, WritesAndStartsTheScriptThenTearsDownAndEnds) {
    processState().settings.trayIcon = 1;
    // The hook and the window below each leave a line in the log, in decimal: hook 0x77 becomes
    // unhookWinEvent 119 and window 0x200 becomes destroyWindow 512.
    processState().host.winEventHooks.emplace_back(0x77);
    processState().mask.screens = {ScreenWindows{.backdropWindow = 0x200}};
    // Without this entry the executable counts as missing and the restart stops before any script
    // is written.
    filesFake().existingPaths.insert("C:\\Program Files\\Duskpane\\Duskpane.exe");
    restartProgram();
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {
                                                             "pathExists C:\\Program Files\\Duskpane\\Duskpane.exe",
                                                             "writeWholeFile C:\\Program Files\\Duskpane\\Restart.bat",
                                                             startCall("C:\\Program Files\\Duskpane"),
                                                             "deleteNotifyIcon",
                                                             "destroyWindow 512",
                                                             "unhookWinEvent 119",
                                                             "preciseWait 200",
                                                             "terminateProcess 4242 0",
                                                         }))
        << testing::PrintToString(recordedCalls());
}

// 誠 is D5 5C: the script goes into the program's folder and starts the
// program by its whole name.
TEST_F(Restart, ARenamedProgramWritesItsScriptBesideItAndStartsItself) {
    // SetUp has already created a state for the usual folder, so it is released and built again
    // from the new path.
    releaseProcessState();
    processesFake().executablePath = "C:\\工具\\暗幕誠.exe";
    // The folder must be cut at a real separator: going through the bytes from the end, the first
    // 5C found is the second half of 誠, and cutting there would leave C:\工具\暗幕 and a stray byte in
    // place of C:\工具.
    createProcessState(runDirectoryOf(processesFake().executablePath));
    filesFake().existingPaths.insert("C:\\工具\\暗幕誠.exe");
    restartProgram();
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {
                                                             "pathExists C:\\工具\\暗幕誠.exe",
                                                             "writeWholeFile C:\\工具\\Restart.bat",
                                                             startCall("C:\\工具"),
                                                             "terminateProcess 4242 0",
                                                         }))
        << testing::PrintToString(recordedCalls());
    EXPECT_NE(filesFake().writtenFiles["C:\\工具\\Restart.bat"].find("start \"\" \"C:\\工具\\暗幕誠.exe\"\r\n"),
              std::string::npos)
        << filesFake().writtenFiles["C:\\工具\\Restart.bat"];
}

// A program installed where its user may not write (Program Files without
// administrator rights) restarts through the temporary folder. The folder
// comes with a separator at its end; in 誠 (D5 5C) the byte before it is one too.
TEST_F(Restart, AReadOnlyProgramFolderRestartsThroughTheTemporaryFolder) {
    const struct {
        const char* temporaryFolder;
        const char* scriptFolder;
    } cases[] = {
        {"C:\\Users\\me\\AppData\\Local\\Temp\\", "C:\\Users\\me\\AppData\\Local\\Temp"},
        {"C:\\Users\\暗幕誠\\", "C:\\Users\\暗幕誠"},
        {"D:\\Temp", "D:\\Temp"},
    };
    for (const auto& c : cases) {
        // The log and written files of the previous case must be gone, or its calls could satisfy
        // the checks of this one.
        SetUp();
        filesFake().temporaryFolder = c.temporaryFolder;
        filesFake().existingPaths.insert("C:\\Program Files\\Duskpane\\Duskpane.exe");
        filesFake().unwritablePaths.insert("C:\\Program Files\\Duskpane\\Restart.bat");
        restartProgram();
        // At most one separator is taken off: D:\Temp stays as it is, and the bytes D5 5C 5C at
        // the end of the second folder lose just the last.
        const std::string script = std::string(c.scriptFolder) + "\\Restart.bat";
        EXPECT_NE(filesFake().writtenFiles[script].find("start \"\" \"C:\\Program Files\\Duskpane\\Duskpane.exe\"\r\n"),
                  std::string::npos)
            << c.temporaryFolder;
        EXPECT_TRUE(fake::callsInOrder(recordedCalls(),
                                       {"writeWholeFile C:\\Program Files\\Duskpane\\Restart.bat", "writeWholeFile " + script,
                                        startCall(c.scriptFolder), "preciseWait 200", "terminateProcess 4242 0"}))
            << c.temporaryFolder << ": " << testing::PrintToString(recordedCalls());
    }
}

// Nowhere to write the script, or no way to start it: the program stays as
// it was, with icon, masks and hook, says so, and leaves no script behind.
TEST_F(Restart, WhenTheScriptCannotBeWrittenOrStartedNothingIsTornDownAndTheProgramSaysSo) {
    const std::string text = "重启失败：无法写入或启动重启脚本，程序继续运行！";
    const struct {
        const char* fault;
        bool programFolderWritable;
        const char* temporaryFolder;
        bool processStarts;
        const char* systemFolder;
    } cases[] = {
        {"both folders read-only", false, "C:\\Temp\\", true, "C:\\Windows\\system32"},
        {"no temporary folder", false, "", true, "C:\\Windows\\system32"},
        {"the interpreter does not start", true, "C:\\Temp\\", false, "C:\\Windows\\system32"},
        {"no system folder", true, "C:\\Temp\\", true, ""},
    };
    for (const auto& c : cases) {
        // With trayIcon set but no icon in the shell there is nothing to show a balloon on, so the
        // message must come as a box.
        for (const bool iconShown : {true, false}) {
            SetUp();
            processState().settings.trayIcon = 1;
            processState().host.winEventHooks.emplace_back(0x77);
            processState().mask.screens = {ScreenWindows{.backdropWindow = 0x200}};
            notificationAreaFake().iconShown = iconShown;  // false: the shell never took the icon
            processesFake().processStarts = c.processStarts;
            processesFake().systemFolder = c.systemFolder;
            filesFake().temporaryFolder = c.temporaryFolder;
            filesFake().existingPaths.insert("C:\\Program Files\\Duskpane\\Duskpane.exe");
            if (!c.programFolderWritable) filesFake().unwritablePaths.insert("C:\\Program Files\\Duskpane\\Restart.bat");
            // The temporary script can never be written here, so when the program's folder is
            // closed too there is nowhere left; with a writable program folder the temporary one
            // is not needed.
            filesFake().unwritablePaths.insert("C:\\Temp\\Restart.bat");
            restartProgram();

            const auto& calls = recordedCalls();
            EXPECT_FALSE(calledAny(calls, teardownCalls)) << c.fault << ": " << testing::PrintToString(calls);
            EXPECT_TRUE(filesFake().writtenFiles.empty()) << c.fault << ": the script is deleted again";
            ASSERT_EQ(processState().host.winEventHooks.size(), 1u) << c.fault;
            // The hook must still hold its handle, not merely keep its place in the list: an
            // emptied entry would pass the size check.
            EXPECT_EQ(processState().host.winEventHooks[0].get(), HookId{0x77}) << c.fault;
            if (iconShown) {
                ASSERT_EQ(notificationAreaFake().balloons.size(), 1u) << c.fault;
                EXPECT_EQ(notificationAreaFake().balloons[0], (fake::Balloon{"Duskpane", text, balloonWarning, 3000})) << c.fault;
                EXPECT_FALSE(calledAny(calls, {"showMessageBox"})) << c.fault;
            } else {
                EXPECT_TRUE(notificationAreaFake().balloons.empty()) << c.fault;
                EXPECT_TRUE(fake::callsInOrder(calls, {"showMessageBox " + text + " | Duskpane | 0x30"}))
                    << c.fault << ": " << testing::PrintToString(calls);
            }
        }
    }
}

TEST_F(Restart, WithoutATrayIconAFailureIsToldInAMessageBox) {
    processState().settings.trayIcon = 0;
    // The shell has an icon, but the setting is off, and that alone is enough to choose the
    // message box over the balloon.
    notificationAreaFake().iconShown = true;
    filesFake().existingPaths.insert("C:\\Program Files\\Duskpane\\Duskpane.exe");
    processesFake().processStarts = false;
    restartProgram();
    EXPECT_TRUE(notificationAreaFake().balloons.empty());
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(),
                                   {"showMessageBox 重启失败：无法写入或启动重启脚本，程序继续运行！ | Duskpane | 0x30"}))
        << testing::PrintToString(recordedCalls());
    EXPECT_FALSE(calledAny(recordedCalls(), teardownCalls));
}

TEST_F(Restart, AMovedProgramIsNotRestartedAndTheProgramGoesOnWhole) {
    processState().settings.trayIcon = 1;
    notificationAreaFake().iconShown = true;
    // No existing path was registered, so the program's file is not found and the restart ends
    // there, with its own message instead of the one about the script.
    restartProgram();
    const auto& calls = recordedCalls();
    EXPECT_TRUE(fake::callsInOrder(calls, {"pathExists C:\\Program Files\\Duskpane\\Duskpane.exe"}));
    EXPECT_FALSE(calledAny(calls, {"writeWholeFile", "startHiddenProcess"})) << testing::PrintToString(calls);
    EXPECT_FALSE(calledAny(calls, teardownCalls)) << testing::PrintToString(calls);
    ASSERT_EQ(notificationAreaFake().balloons.size(), 1u);
    EXPECT_EQ(notificationAreaFake().balloons[0].text, "重启失败：程序文件已不在原处，程序继续运行！");
}

TEST_F(Restart, TerminatesTheGivenProcessOrThisOne) {
    terminateProcessById(1234);
    // With no argument the id is that of the running program, 4242 in the fakes; both calls pass
    // exit code 0.
    terminateProcessById();
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {"terminateProcess 1234 0", "terminateProcess 4242 0"}));
}

}  // namespace
}  // namespace duskpane
