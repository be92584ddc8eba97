// The focus effect as a user sees it: Duskpane started in a fresh folder dims
// the screen behind whichever window another process brings forward.
//
// Wine has no "Progman" window and its "Shell_TrayWnd" is a small tray window
// at (0, 0), so stand-ins for the desktop and a taskbar along the bottom edge
// are opened before the program starts. Two Wine facts shape these tests: a
// window raised with SetWindowPos(HWND_TOP) is restacked on the X screen only
// when no visible topmost window stands above it, so the stand-ins are never
// topmost; and a click through a click-through mask may not activate the
// window below, so targets are brought forward by the helper process.
#include <gtest/gtest.h>

#include <utility>

#include "tests/e2e/focus_scene.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/target_app_client.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::colourText;
using test_support::describeWindowsDownTo;
using test_support::isAbove;
using test_support::screenPixel;
using test_support::TargetApp;
using test_support::TargetWindowLayout;
using test_support::topLevelWindowsOf;
using test_support::waitUntil;
using test_support::windowTitle;

namespace {

using FocusE2E = FocusScene;
using FocusExclusionE2E = FocusScene;

TEST_F(FocusE2E, MasksFollowTheWindowInFrontAndTheDesktopHidesThem) {
    ASSERT_NO_FATAL_FAILURE(startScene({}));
    TargetApp& apps = desk.apps;
    HWND editor = openTarget(apps, 200, 150, 600, 400, "Editor");
    HWND browser = openTarget(apps, 1000, 300, 600, 400, "Browser");
    ASSERT_TRUE(editor && browser);
    screenshot("1-before");

    bringForward(apps, editor);
    expectMasksBeneath(editor);
    // As a user sees it: the target bright, the rest dimmed, the taskbar untouched.
    EXPECT_TRUE(waitUntil([&] { return dimmed(screenPixel(1400, 900)); }, settleMs))
        << "the desktop beside the target should be dimmed; it reads " << colourText(screenPixel(1400, 900));
    EXPECT_TRUE(waitUntil([&] { return screenPixel(500, 350) == colourOf(targetRgb); }, settleMs))
        << "inside the target the screen should be its own white; it reads " << colourText(screenPixel(500, 350));
    EXPECT_EQ(colourText(screenPixel(960, desk.screenHeight - taskbarHeight / 2)), colourText(colourOf(taskbarRgb)))
        << "the taskbar stays clear";
    screenshot("2-editor-in-front");

    bringForward(apps, browser);
    expectMasksBeneath(browser);
    screenshot("3-browser-in-front");

    // A dialog of the last target leaves the masks where they are.
    HWND dialog = openTarget(apps, 1100, 400, 300, 200, "Browser dialog", browser);
    ASSERT_NE(dialog, nullptr);
    bringForward(apps, dialog);
    allowTimeToGoWrong();
    expectMasksStillUnder(browser);
    EXPECT_TRUE(isAbove(dialog, browser)) << "the visible windows from the front:" << describeWindowsDownTo(nullptr);

    // The taskbar and the program's own host window change nothing.
    bringForward(desk.shell, desk.taskbar);
    allowTimeToGoWrong();
    expectMasksStillUnder(browser);
    bringForward(apps, desk.host);
    allowTimeToGoWrong();
    expectMasksStillUnder(browser);

    bringForward(desk.shell, desk.desktop);
    expectMasksHidden();
    screenshot("4-desktop-in-front");

    // After the desktop the previous target is judged afresh.
    bringForward(apps, browser);
    expectMasksBeneath(browser);
}

TEST_F(FocusExclusionE2E, IgnoredWindowsLeaveTheMasksAndTheLastTargetAlone) {
    ASSERT_NO_FATAL_FAILURE(startScene({}));
    TargetApp& apps = desk.apps;
    HWND editor = openTarget(apps, 200, 150, 600, 400, "Editor");
    // A pop-up: a window with a caption would be widened to its minimum size.
    HWND tiny = openTarget(apps, 900, 100, 5, 5, "tiny", nullptr, "DuskpaneTarget", TargetWindowLayout::Kind::Popup);
    HWND overflow = openTarget(apps, 1200, 600, 200, 120, "", nullptr, "NotifyIconOverflowWindow");
    ASSERT_TRUE(editor && tiny && overflow);
    bringForward(apps, editor);
    expectMasksBeneath(editor);

    for (HWND ignored : {tiny, overflow}) {
        SCOPED_TRACE(describe(ignored));
        bringExcludedForward(apps, ignored, editor);
        bringLastTargetBack(editor, ignored);
        // The desktop in between makes the editor a new target, directly on the masks again.
        bringForward(desk.shell, desk.desktop);
        expectMasksHidden();
        bringForward(apps, editor);
        expectMasksBeneath(editor);
    }
}

TEST_F(FocusExclusionE2E, TheDeskOrganizerHidesTheMasks) {
    ASSERT_NO_FATAL_FAILURE(startScene({}));
    HWND editor = openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    HWND organizer = openTarget(desk.apps, 1000, 200, 500, 500, "桌面整理", nullptr, "TXMiniSkin");
    ASSERT_TRUE(editor && organizer);
    bringForward(desk.apps, editor);
    expectMasksBeneath(editor);

    bringForward(desk.apps, organizer);
    expectMasksHidden();
    screenshot("organizer-in-front");
    // The editor stayed the last target: the masks come back, not restacked.
    bringLastTargetBackToHiddenMasks(editor);
}

TEST_F(FocusExclusionE2E, ListedProcessesAndFileExplorerAreRememberedNotCovered) {
    ASSERT_NO_FATAL_FAILURE(startScene({}));
    TargetApp listed, explorer;
    ASSERT_TRUE(listed.start("listed.exe")) << "waited 15 s for the helper copied as listed.exe";
    ASSERT_TRUE(explorer.start("explorer.exe")) << "waited 15 s for the helper copied as explorer.exe";
    HWND editor = openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    HWND listedWindow = openTarget(listed, 900, 200, 500, 400, "Listed");
    HWND folder = openTarget(explorer, 1000, 500, 600, 400, "Documents", nullptr, "CabinetWClass");
    ASSERT_TRUE(editor && listedWindow && folder);
    bringForward(desk.apps, editor);
    expectMasksBeneath(editor);

    const std::pair<TargetApp*, HWND> remembered[] = {{&listed, listedWindow}, {&explorer, folder}};
    for (const auto& [app, window] : remembered) {
        SCOPED_TRACE(describe(window));
        bringExcludedForward(*app, window, editor);
        screenshot("remembered-" + windowTitle(window));
        // Now the last target, so the editor is judged afresh and the masks move under it.
        bringForward(desk.apps, editor);
        expectMasksBeneath(editor);
    }
}

TEST_F(FocusE2E, TheFrameFlashDrawsAFrameAndTakesItAway) {
    ASSERT_NO_FATAL_FAILURE(startScene({{"窗口闪烁", "1"}}));
    // A bare pop-up, white to its edge: there the red pen inverted against white gives red.
    HWND editor = openTarget(desk.apps, 200, 150, 600, 400, "Editor", nullptr, "DuskpaneTarget",
                             TargetWindowLayout::Kind::Popup);
    ASSERT_NE(editor, nullptr);
    // The pen lies across the window's edge. Its inner half is on the window,
    // which a busy machine may raise only after the first drawing, so that the
    // frame there may last a moment only; its outer half is on the mask, which
    // lies beneath throughout, so that the frame shows there for its 100 ms.
    const int inside = 200, outside = 199, y = 350;
    desk.apps.bringForward(editor);
    // Read during the switch delay, before any frame.
    const COLORREF mask = screenPixel(outside, y);
    const COLORREF maskFramed = RGB(GetRValue(mask), 255 - GetGValue(mask), 255 - GetBValue(mask));
    bool framed = false;
    const bool removed = waitUntil(
        [&] {
            const COLORREF colour = screenPixel(outside, y);
            framed = framed || colour == maskFramed;
            return framed && colour == mask && screenPixel(inside, y) == colourOf(targetRgb);
        },
        settleMs, 5);
    EXPECT_TRUE(framed) << "the pixel at " << outside << "," << y << " never turned from " << colourText(mask)
                        << " to " << colourText(maskFramed);
    EXPECT_TRUE(removed) << "the frame stayed; the pixels read " << colourText(screenPixel(outside, y)) << " and "
                         << colourText(screenPixel(inside, y));
    expectMasksBeneath(editor);
}

TEST_F(FocusE2E, TheModalBackdropFollowsTheForegroundFromItsOwnLoop) {
    ASSERT_NO_FATAL_FAILURE(startScene({{"显示方式", "0"}}));
    EXPECT_FALSE(IsWindowEnabled(desk.host)) << "the modal backdrop disables its owner";
    HWND editor = openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    HWND browser = openTarget(desk.apps, 1000, 300, 600, 400, "Browser");
    ASSERT_TRUE(editor && browser);
    bringForward(desk.apps, editor);
    expectMasksBeneath(editor);
    bringForward(desk.apps, browser);
    expectMasksBeneath(browser);
    screenshot("browser-in-front");
}

TEST_F(FocusE2E, DisplayModeTwoOpensNoMask) {
    ASSERT_NO_FATAL_FAILURE(startScene({{"显示方式", "2"}}, false));
    HWND editor = openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    ASSERT_NE(editor, nullptr);
    bringForward(desk.apps, editor);
    // Nothing can be awaited here but time: give the program the chance to go wrong.
    Sleep(1500);
    EXPECT_EQ(maskWindowsOf(desk.program.processId(), desk.host).backdrop, nullptr) << "no window owned by the host";
    for (HWND window : topLevelWindowsOf(desk.program.processId())) {
        // Wine gives every GUI thread hidden IME windows of its own; only the host may be seen.
        EXPECT_TRUE(window == desk.host || !IsWindowVisible(window)) << describe(window) << " is visible";
    }
    EXPECT_TRUE(IsWindowEnabled(desk.host));
    EXPECT_EQ(colourText(screenPixel(1400, 900)), colourText(colourOf(desktopRgb))) << "nothing dimmed";
}

class EveryEffectMode : public FocusScene, public testing::WithParamInterface<int> {};

TEST_P(EveryEffectMode, TheMasksLieBeneathTheWindowInFront) {
    const int mode = GetParam();
    ASSERT_NO_FATAL_FAILURE(startScene({{"背景效果", std::to_string(mode)}}));
    if (mode == 2 || mode == 6) {
        EXPECT_TRUE(desk.waitForOverlay())
            << "waited 5 s for the overlay window, owned by the backdrop";
    }
    HWND editor = openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    HWND browser = openTarget(desk.apps, 1000, 300, 600, 400, "Browser");
    ASSERT_TRUE(editor && browser);
    screenshot("1-before");
    bringForward(desk.apps, editor);
    expectMasksBeneath(editor);
    screenshot("2-editor-in-front");
    bringForward(desk.apps, browser);
    expectMasksBeneath(browser);
    screenshot("3-browser-in-front");
}

INSTANTIATE_TEST_SUITE_P(FocusE2E, EveryEffectMode, testing::Range(0, 7));

}  // namespace
}  // namespace duskpane::e2e
