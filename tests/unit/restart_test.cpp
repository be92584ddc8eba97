#include <gtest/gtest.h>

#include <optional>

#include "app/process_state.h"
#include "app/restart.h"
#include "app/startup.h"
#include "tests/unit/fake/controls_fake.h"
#include "tests/unit/fake/fake_platform.h"

namespace duskpane {
namespace {

using fake::controlsFake;
using fake::platformFake;

class Restart : public testing::Test {
protected:
    void SetUp() override {
        fake::resetPlatformFake();
        fake::resetControlsFake();
        releaseProcessState();
        createProcessState("C:\\Program Files\\Duskpane");
        platformFake().executablePath = "C:\\Program Files\\Duskpane\\Duskpane.exe";
    }

    static std::string writtenScript() {
        return platformFake().writtenFiles["C:\\Program Files\\Duskpane\\Restart.bat"];
    }
};

TEST_F(Restart, TheScriptStartsTheProgramByItsShortPath) {
    controlsFake().shortPaths["C:\\Program Files\\Duskpane\\Duskpane.exe"] = "C:\\PROGRA~1\\DUSKPANE\\DUSKPANE.EXE";
    writeRestartScript("C:\\Program Files\\Duskpane\\Duskpane.exe");
    EXPECT_EQ(writtenScript(),
              "@echo off \r\n"
              "@ping 127.0.0.1 -n 2 >nul\r\n"
              "start \"\" \"C:\\PROGRA~1\\DUSKPANE\\DUSKPANE.EXE\"\r\n"
              "del Restart.bat");
    EXPECT_TRUE(fake::callsInOrder(platformFake().calls, {"shortPathName C:\\Program Files\\Duskpane\\Duskpane.exe 38"}))
        << "the buffer is as long as the path";
}

TEST_F(Restart, TheWaitIsTwoSecondsUnlessAtLeastOneIsGiven) {
    const std::pair<std::optional<std::int32_t>, const char*> cases[] = {
        {std::nullopt, "-n 2 "}, {0, "-n 2 "}, {-3, "-n 2 "}, {1, "-n 1 "}, {15, "-n 15 "}, {2147483647, "-n 2147483647 "},
    };
    for (const auto& [seconds, expected] : cases) {
        writeRestartScript("C:\\D\\Duskpane.exe", seconds);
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
    EXPECT_EQ(restartScriptText("C:\\秒数\\Duskpane.exe", 3),
              "@echo off \r\n@ping 127.0.0.1 -n 3 >nul\r\nstart \"\" \"C:\\秒数\\Duskpane.exe\"\r\ndel Restart.bat");
}

TEST_F(Restart, TheShortFormIsTakenOnlyWhenItIsShorter) {
    controlsFake().shortPaths["C:\\Long Folder\\Duskpane.exe"] = "C:\\LONGFO~1\\Duskpane.exe";
    controlsFake().shortPaths["C:\\D\\Duskpane.exe"] = "C:\\D\\Duskpane.exe";  // needs one byte more than the buffer
    EXPECT_EQ(shortPathOf("C:\\Long Folder\\Duskpane.exe"), "C:\\LONGFO~1\\Duskpane.exe");
    EXPECT_EQ(shortPathOf("C:\\D\\Duskpane.exe"), "C:\\D\\Duskpane.exe");
    EXPECT_EQ(shortPathOf("C:\\Missing\\Duskpane.exe"), "C:\\Missing\\Duskpane.exe") << "the call fails";
    EXPECT_EQ(shortPathOf(""), "");
}

TEST_F(Restart, TearsDownWaitsWritesStartsAndEnds) {
    processState().settings.trayIcon = 1;
    processState().host.winEventHooks = {0x77};
    processState().mask.screens = {ScreenWindows{.backdropWindow = 0x200}};
    platformFake().existingPaths.insert("C:\\Program Files\\Duskpane\\Duskpane.exe");
    restartProgram();
    EXPECT_TRUE(fake::callsInOrder(platformFake().calls, {
                                                             "deleteNotifyIcon",
                                                             "destroyWindow 512",
                                                             "unhookWinEvent 119",
                                                             "preciseWait 200",
                                                             "pathExists C:\\Program Files\\Duskpane\\Duskpane.exe",
                                                             "writeWholeFile C:\\Program Files\\Duskpane\\Restart.bat",
                                                             "startHiddenProcess \"Restart.bat\"",
                                                             "terminateProcess 4242 0",
                                                         }))
        << testing::PrintToString(platformFake().calls);
}

// 誠 is D5 5C: the script goes into the program's folder, which "start"
// then finds it in, and starts the program by its whole name.
TEST_F(Restart, ARenamedProgramWritesItsScriptBesideItAndStartsItself) {
    releaseProcessState();
    platformFake().executablePath = "C:\\工具\\暗幕誠.exe";
    createProcessState(runDirectoryOf(platformFake().executablePath));
    platformFake().existingPaths.insert("C:\\工具\\暗幕誠.exe");
    restartProgram();
    EXPECT_TRUE(fake::callsInOrder(platformFake().calls, {
                                                             "pathExists C:\\工具\\暗幕誠.exe",
                                                             "writeWholeFile C:\\工具\\Restart.bat",
                                                             "startHiddenProcess \"Restart.bat\"",
                                                             "terminateProcess 4242 0",
                                                         }))
        << testing::PrintToString(platformFake().calls);
    EXPECT_NE(platformFake().writtenFiles["C:\\工具\\Restart.bat"].find("start \"\" \"C:\\工具\\暗幕誠.exe\"\r\n"),
              std::string::npos)
        << platformFake().writtenFiles["C:\\工具\\Restart.bat"];
}

TEST_F(Restart, AScriptThatCannotBeWrittenStillEndsTheProcess) {
    // A read-only program folder: no script can be written, yet this instance
    // still ends, as the user asked.
    platformFake().existingPaths.insert("C:\\Program Files\\Duskpane\\Duskpane.exe");
    platformFake().unwritablePaths.insert("C:\\Program Files\\Duskpane\\Restart.bat");
    restartProgram();
    EXPECT_EQ(writtenScript(), "");
    EXPECT_TRUE(fake::callsInOrder(platformFake().calls,
                                   {"writeWholeFile C:\\Program Files\\Duskpane\\Restart.bat", "terminateProcess 4242 0"}))
        << testing::PrintToString(platformFake().calls);
}

TEST_F(Restart, AMovedProgramIsNotRestartedAndTheProcessGoesOn) {
    processState().settings.trayIcon = 1;
    restartProgram();
    const auto& calls = platformFake().calls;
    EXPECT_TRUE(fake::callsInOrder(calls, {"deleteNotifyIcon", "preciseWait 200",
                                           "pathExists C:\\Program Files\\Duskpane\\Duskpane.exe"}));
    for (const std::string& call : calls) {
        EXPECT_EQ(call.rfind("writeWholeFile", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("startHiddenProcess", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("terminateProcess", 0), std::string::npos) << call;
    }
}

TEST_F(Restart, TerminatesTheGivenProcessOrThisOne) {
    terminateProcessById(1234);
    terminateProcessById();
    EXPECT_TRUE(fake::callsInOrder(platformFake().calls, {"terminateProcess 1234 0", "terminateProcess 4242 0"}));
}

}  // namespace
}  // namespace duskpane
