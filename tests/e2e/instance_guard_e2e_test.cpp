#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "tests/e2e/program_under_test.h"
#include "tests/support/message_pump.h"
#include "tests/support/program_folder.h"
#include "tests/support/target_app_client.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::fileExists;
using test_support::isAbove;
using test_support::pumpMessagesFor;
using test_support::pumpUntil;
using test_support::TargetApp;
using test_support::TargetWindowLayout;
using test_support::topLevelWindowsOf;
using test_support::windowClass;
using test_support::windowTitle;
using test_support::zOrder;

namespace {

constexpr const char* minimalSettings = "[配置项目]\r\n背景效果=0\r\n托盘图标=0\r\n开机启动=2\r\n";
constexpr const char* warningText = "警告：程序已经在运行！";
constexpr const char* warningTitle = "友情提醒:";
// How often the waits below look, pumping the driver's messages in between.
constexpr DWORD lookEveryMs = 20;

// A visible window of another process that stands in front of everything
// else, as the user's work would while the first instance runs in the
// background. Its process and the program's keep their windows from the X
// window manager, which would otherwise raise this window again, later than
// Windows would, when the warning box closes.
class FrontWindow {
public:
    FrontWindow() {
        keepWindowsFromTheWindowManager();
        if (!app_.start()) return;
        TargetWindowLayout layout;
        layout.left = 300;
        layout.top = 300;
        layout.width = 500;
        layout.height = 300;
        layout.title = "front";
        window_ = app_.open(layout);
    }

    HWND get() const { return window_; }
    // Brings it in front of `other` and waits until the Z order says so,
    // keeping the driver's own window answering meanwhile: activation moving
    // between processes sends messages to it.
    bool bringAbove(HWND other) {
        if (!window_) return false;
        app_.bringForward(window_);
        return pumpUntil([&] { return isAbove(window_, other); }, 5000, lookEveryMs);
    }

private:
    TargetApp app_;
    HWND window_ = nullptr;
};

HWND findWarningBox(DWORD processId) {
    for (HWND window : topLevelWindowsOf(processId)) {
        if (windowClass(window) == "#32770" && windowTitle(window) == warningTitle && IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

BOOL CALLBACK collectChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> childrenOf(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::vector<std::string> textsOfClass(HWND box, const char* className) {
    std::vector<std::string> texts;
    for (HWND child : childrenOf(box)) {
        if (lstrcmpiA(windowClass(child).c_str(), className) == 0) texts.push_back(windowTitle(child));
    }
    return texts;
}

HWND okButtonOf(HWND box) {
    for (HWND child : childrenOf(box)) {
        if (lstrcmpiA(windowClass(child).c_str(), "Button") == 0) return child;
    }
    return nullptr;
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    for (const auto& t : texts) {
        if (t == text) return true;
    }
    return false;
}

// What the test saw of a second start: the box, its texts, how the process ended.
struct SecondStart {
    bool boxShown = false;
    std::vector<std::string> boxTexts;
    std::vector<std::string> otherWindowTitles;  // windows of the process besides the box, while it was up
    bool ended = false;
    DWORD exitCode = 1234;
};

// Waits for the warning box of the process, reads it, presses OK and waits for the end.
SecondStart answerWarning(DWORD processId) {
    SecondStart seen;
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (process == nullptr) return seen;
    HWND box = nullptr;
    seen.boxShown = pumpUntil([&] { return (box = findWarningBox(processId)) != nullptr; }, 15000, lookEveryMs);
    if (seen.boxShown) {
        seen.boxTexts = textsOfClass(box, "Static");
        for (HWND window : topLevelWindowsOf(processId)) {
            if (window != box && IsWindowVisible(window)) {
                seen.otherWindowTitles.push_back(windowClass(window) + " \"" + windowTitle(window) + "\"");
            }
        }
        // WM_CLOSE would answer Cancel; the button is the user's OK.
        PostMessageA(okButtonOf(box), BM_CLICK, 0, 0);
    }
    seen.ended = pumpUntil([&] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }, 15000, lookEveryMs);
    if (seen.ended) GetExitCodeProcess(process, &seen.exitCode);
    CloseHandle(process);
    return seen;
}

void expectWarnedAndEnded(const SecondStart& seen) {
    EXPECT_TRUE(seen.boxShown) << "waited 15 s for a \"#32770\" window titled " << warningTitle;
    EXPECT_TRUE(contains(seen.boxTexts, warningText)) << testing::PrintToString(seen.boxTexts);
    EXPECT_TRUE(seen.otherWindowTitles.empty()) << testing::PrintToString(seen.otherWindowTitles);
    EXPECT_TRUE(seen.ended) << "waited 15 s after OK for the second start to end";
    EXPECT_EQ(seen.exitCode, 0u);
}

class InstanceGuardE2E : public testing::Test {
protected:
    // Starts the first instance and puts the driver's window in front of it.
    void startFirstBehindFrontWindow() {
        first.writeSettings(minimalSettings);
        ASSERT_TRUE(first.start()) << "could not start Duskpane.exe from " << first.folder();
        firstHost = first.waitForHostWindow();
        ASSERT_NE(firstHost, nullptr) << "waited 15 s for the first instance's host window";
        ASSERT_TRUE(front.bringAbove(firstHost)) << "waited 5 s for the front window to stand above the host";
    }

    // The first instance's top-level windows, front to back, with the driver's among them.
    std::string windowsOfFirstFromTheFront() const {
        std::string text = "the first instance's windows from the front:";
        for (HWND window : zOrder()) {
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            if (window != front.get() && processId != first.processId()) continue;
            char line[160];
            std::snprintf(line, sizeof line, "\n  %p %s%s owner %p [%s] %s", static_cast<void*>(window),
                          window == front.get() ? "(front) " : "", IsWindowVisible(window) ? "visible" : "hidden",
                          static_cast<void*>(GetWindow(window, GW_OWNER)), windowClass(window).c_str(),
                          windowTitle(window).c_str());
            text += line;
        }
        return text;
    }

    ProgramUnderTest first;
    HWND firstHost = nullptr;
    FrontWindow front;
};

TEST_F(InstanceGuardE2E, ASecondStartWarnsRaisesTheFirstAndEndsWithoutATrace) {
    startFirstBehindFrontWindow();
    ProgramUnderTest second;  // a folder of its own, without a settings file
    ASSERT_TRUE(second.start());
    expectWarnedAndEnded(answerWarning(second.processId()));
    EXPECT_FALSE(fileExists(second.fileInFolder("Duskpane.ini"))) << "the second start wrote a settings file";
    EXPECT_TRUE(pumpUntil([&] { return isAbove(firstHost, front.get()); }, 3000, lookEveryMs))
        << "waited 3 s for the first instance's window to stand above the front window; "
        << windowsOfFirstFromTheFront();
    EXPECT_TRUE(first.running());
}

TEST_F(InstanceGuardE2E, TheRunningCopyIsFoundWhateverTheLetterCaseOfTheNewStart) {
    startFirstBehindFrontWindow();
    ProgramUnderTest second(ProgramPlacement{"", "", "DUSKPANE.EXE"});
    ASSERT_TRUE(second.start()) << second.exePath();
    expectWarnedAndEnded(answerWarning(second.processId()));
    EXPECT_TRUE(pumpUntil([&] { return isAbove(firstHost, front.get()); }, 3000, lookEveryMs))
        << "waited 3 s for the first instance's window to stand above the front window; "
        << windowsOfFirstFromTheFront();
}

TEST_F(InstanceGuardE2E, ARenamedRunningCopyIsNotRaisedButTheWarningStillShows) {
    startFirstBehindFrontWindow();
    const std::string renamed = first.fileInFolder("Renamed.exe");
    ASSERT_TRUE(MoveFileA(first.fileInFolder("Duskpane.exe").c_str(), renamed.c_str()))
        << "renaming the running executable";
    ProgramUnderTest second(ProgramInPlace{renamed});
    ASSERT_TRUE(second.start()) << renamed;
    expectWarnedAndEnded(answerWarning(second.processId()));
    pumpMessagesFor(500);  // time for a raise that must not come
    EXPECT_TRUE(isAbove(front.get(), firstHost)) << "the first instance was brought forward";
    EXPECT_TRUE(first.running());
}

TEST(InstanceGuardAfterEndE2E, AStartAfterTheFirstHasEndedRuns) {
    {
        ProgramUnderTest first;
        first.writeSettings(minimalSettings);
        ASSERT_TRUE(first.start());
        HWND host = first.waitForHostWindow();
        ASSERT_NE(host, nullptr) << "waited 15 s for the first host window";
        PostMessageA(host, WM_CLOSE, 0, 0);
        DWORD exitCode = 1234;
        ASSERT_TRUE(first.waitForExit(10000, exitCode)) << "waited 10 s for the first instance to end";
    }
    ProgramUnderTest next;
    next.writeSettings(minimalSettings);
    ASSERT_TRUE(next.start());
    HWND host = next.waitForHostWindow();
    ASSERT_NE(host, nullptr) << "waited 15 s for the host window of the start after the first had ended";
    EXPECT_EQ(findWarningBox(next.processId()), nullptr);
    PostMessageA(host, WM_CLOSE, 0, 0);
    DWORD exitCode = 1234;
    EXPECT_TRUE(next.waitForExit(10000, exitCode));
}

}  // namespace
}  // namespace duskpane::e2e
