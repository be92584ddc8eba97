// The taskbar moves to the top of the screen, as a user drags it there: the
// shell sets the new work area, which tells every window, and the masks are
// laid out around the taskbar where it now lies, without a reload by hand.
#include <gtest/gtest.h>

#include "tests/e2e/focus_scene.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::describeWindowsDownTo;
using test_support::waitUntil;
using test_support::windowRectOf;

namespace {

using DisplayChangeE2E = FocusScene;

// Looked up at run time: Windows before 10 has neither function.
bool awareOfEachScreensScale(HWND window) {
    using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using GetAwareness = int(WINAPI*)(DPI_AWARENESS_CONTEXT);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    const auto contextOf =
        reinterpret_cast<GetContext>(reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
    const auto awarenessOf = reinterpret_cast<GetAwareness>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    constexpr int perMonitorAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE, as version 2 reports it too
    return contextOf && awarenessOf && awarenessOf(contextOf(window)) == perMonitorAware;
}

TEST_F(DisplayChangeE2E, MovingTheTaskbarLaysTheMasksOutAroundItWhereItNowLies) {
    ASSERT_NO_FATAL_FAILURE(startScene({}));
    HWND editor = openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    ASSERT_NE(editor, nullptr);
    bringForward(desk.apps, editor);
    expectMasksBeneath(editor);
    ASSERT_TRUE(sameRect(windowRectOf(desk.masks.backdrop), 0, 0, desk.screenWidth, desk.screenHeight - taskbarHeight));
    // Laid out in each screen's own pixels, so that no mask is ever stretched.
    EXPECT_TRUE(awareOfEachScreensScale(desk.masks.backdrop));

    desk.shell.move(desk.taskbar, 0, 0, desk.screenWidth, taskbarHeight);
    RECT workArea{0, taskbarHeight, desk.screenWidth, desk.screenHeight};
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &workArea, SPIF_SENDCHANGE));
    // Wine sets the work area but tells no window of it; Windows' shell does, as here.
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, SMTO_ABORTIFHUNG, 5000, &answer);

    const bool laidOut = waitUntil(
        [&] {
            desk.findMasks();
            return desk.masks.backdrop && IsWindowVisible(desk.masks.backdrop) &&
                   sameRect(windowRectOf(desk.masks.backdrop), 0, taskbarHeight, desk.screenWidth,
                            desk.screenHeight - taskbarHeight);
        },
        settleMs);
    EXPECT_TRUE(laidOut) << "waited 5 s for the backdrop to cover the screen below the taskbar at the top; "
                            "the visible windows from the front:"
                         << describeWindowsDownTo(nullptr);
    screenshot("taskbar-at-the-top");
    expectProgramAnswers();

    // The rebuilt masks go on following the window in front.
    HWND browser = openTarget(desk.apps, 900, 300, 600, 400, "Browser");
    ASSERT_NE(browser, nullptr);
    bringForward(desk.apps, browser);
    EXPECT_TRUE(waitUntil([&] { return desk.masksDirectlyBeneath(browser); }, settleMs))
        << "waited 5 s for the masks to lie directly beneath the browser; the visible windows from the front:"
        << describeWindowsDownTo(nullptr);
}

}  // namespace
}  // namespace duskpane::e2e
