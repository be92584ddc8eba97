// At log-on the program may start before the taskbar exists: its first
// rebuild finds no taskbar it can place, so the masks cover the whole screen.
// Once a taskbar is there and the shell broadcasts "TaskbarCreated", the masks
// cover the screen less the taskbar.
//
// Wine's own "Shell_TrayWnd" outside virtual-desktop mode is a small hidden
// window at the top left, which the program does not take for a taskbar. A
// stand-in along the bottom edge is opened later; being newer, it lies above
// Wine's in the z-order and is the one the program finds. Explorer never
// broadcasts "TaskbarCreated" here, so the driver does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e/focus_desk.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/target_app_client.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::TargetApp;
using test_support::TargetWindowLayout;
using test_support::waitUntil;
using test_support::windowRectOf;

namespace {

std::string rectText(const RECT& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld, %ld x %ld)", rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top);
    return text;
}

class LateTaskbarE2E : public testing::Test {
protected:
    void TearDown() override { program.close(host); }

    // The backdrop as it stands, once it is shown: placed, the rectangle final.
    bool findShownBackdrop() {
        masks = maskWindowsOf(program.processId(), host);
        return masks.backdrop && IsWindowVisible(masks.backdrop);
    }

    TargetApp shell;
    ProgramUnderTest program;
    HWND host = nullptr;
    MaskWindows masks;
};

TEST_F(LateTaskbarE2E, TheTaskbarBroadcastLaysTheMasksOutAroundATaskbarThatCameLate) {
    keepWindowsFromTheWindowManager();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const auto coverScreenLessTaskbar = [&] {
        return sameRect(windowRectOf(masks.backdrop), 0, 0, screenWidth, screenHeight - taskbarHeight);
    };
    ASSERT_TRUE(shell.start()) << "waited 15 s for the helper that stands in for the shell";
    program.writeSettings(focusSettingsText({}));
    ASSERT_TRUE(program.start()) << "could not start Duskpane.exe from " << program.folder();
    host = program.waitForHostWindow();
    ASSERT_NE(host, nullptr) << "waited 15 s for the host window";
    ASSERT_TRUE(waitUntil([&] { return findShownBackdrop(); }, 15000)) << "waited 15 s for the backdrop to show";
    EXPECT_TRUE(sameRect(windowRectOf(masks.backdrop), 0, 0, screenWidth, screenHeight))
        << "no taskbar yet: the backdrop should cover the whole screen, yet it lies at "
        << rectText(windowRectOf(masks.backdrop));

    TargetWindowLayout layout;
    layout.kind = TargetWindowLayout::Kind::Tool;  // not topmost, as the focus tests' taskbar
    layout.rgb = taskbarRgb;
    layout.className = "Shell_TrayWnd";
    layout.title = "";
    layout.top = screenHeight - taskbarHeight;
    layout.width = screenWidth;
    layout.height = taskbarHeight;
    ASSERT_NE(shell.open(layout), nullptr) << "the taskbar stand-in did not open";
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);

    EXPECT_TRUE(waitUntil([&] { return findShownBackdrop() && coverScreenLessTaskbar(); }, 10000))
        << "waited 10 s for the backdrop to cover the screen above the taskbar, "
        << rectText(RECT{0, 0, screenWidth, screenHeight - taskbarHeight}) << "; it lies at "
        << rectText(windowRectOf(masks.backdrop));
}

}  // namespace
}  // namespace duskpane::e2e
