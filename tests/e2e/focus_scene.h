#pragma once
// The scene the focus tests play in: a FocusDesk with the checks of what a
// user sees of the masks, each bounded in time and saying what it awaited.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/current_test.h"
#include "tests/e2e/focus_desk.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

inline constexpr DWORD settleMs = 5000;

inline std::string describe(HWND window) {
    return test_support::windowTitle(window) + " [" + test_support::windowClass(window) + "]";
}

class FocusScene : public testing::Test {
protected:
    void startScene(const SettingValues& settings, bool expectMasks = true) {
        const std::string failure = desk.start(settings, expectMasks);
        ASSERT_EQ(failure, "");
    }

    HWND openTarget(test_support::TargetApp& app, int left, int top, int width, int height, const std::string& title,
                    HWND owner = nullptr, const std::string& className = "DuskpaneTarget",
                    test_support::TargetWindowLayout::Kind kind = test_support::TargetWindowLayout::Kind::Frame) {
        HWND window = desk.openTarget(app, left, top, width, height, title, owner, className, kind);
        EXPECT_NE(window, nullptr) << "the helper could not open " << title;
        return window;
    }

    void bringForward(test_support::TargetApp& app, HWND window) {
        // The desktop comes forward from a click that leaves it beneath every
        // window; the host window, which lies out of sight, only through
        // activation (its tray menu, or the system when a window closes).
        app.bringForward(window, window != desk.desktop && window != desk.host);
        EXPECT_TRUE(test_support::waitUntil([&] { return GetForegroundWindow() == window; }, settleMs))
            << "waited 5 s for " << describe(window) << " to be in front";
    }

    void expectMasksBeneath(HWND target) {
        EXPECT_TRUE(test_support::waitUntil([&] { return desk.masksDirectlyBeneath(target); }, settleMs))
            << "waited 5 s for the masks to lie directly beneath " << describe(target)
            << "; the visible windows from the front:" << test_support::describeWindowsDownTo(desk.masks.backdrop);
        for (HWND mask : {desk.masks.backdrop, desk.masks.overlay}) {
            if (!mask) continue;
            const RECT rect = test_support::windowRectOf(mask);
            EXPECT_TRUE(sameRect(rect, 0, 0, desk.screenWidth, desk.screenHeight - taskbarHeight))
                << "a mask covers " << rect.left << "," << rect.top << " to " << rect.right << "," << rect.bottom
                << " instead of the screen less the taskbar";
        }
    }

    // Shown, and `above` still lies directly on them: they were not moved.
    void expectMasksStillUnder(HWND above) {
        EXPECT_TRUE(test_support::waitUntil([&] { return desk.masksDirectlyBeneath(above); }, settleMs))
            << "the masks should lie, shown, directly beneath " << describe(above)
            << "; the visible windows from the front:" << test_support::describeWindowsDownTo(nullptr);
    }

    void expectMasksHidden() {
        EXPECT_TRUE(test_support::waitUntil([&] { return !IsWindowVisible(desk.masks.backdrop); }, settleMs))
            << "waited 5 s for the backdrop to be hidden";
    }

    // Where nothing may change there is nothing to wait for: this gives the
    // program time to handle the change (the target's process looked up and, where it
    // goes wrong, the masks raised at once, before the switch delay) before the test looks.
    void allowTimeToGoWrong() { Sleep(500); }

    // The excluded window comes forward over the target; the masks stay under the target.
    void bringExcludedForward(test_support::TargetApp& app, HWND excluded, HWND target) {
        bringForward(app, excluded);
        allowTimeToGoWrong();
        EXPECT_TRUE(test_support::isAbove(excluded, target)) << "the visible windows from the front:" << test_support::describeWindowsDownTo(nullptr);
        expectMasksStillUnder(target);
    }

    // The last target again: the masks are shown without being moved, so the
    // window that came forward in between still lies between them and it.
    void bringLastTargetBack(HWND target, HWND between) {
        bringForward(desk.apps, target);
        allowTimeToGoWrong();
        expectMasksStillUnder(between);
        EXPECT_TRUE(test_support::isAbove(target, between)) << "the visible windows from the front:" << test_support::describeWindowsDownTo(nullptr);
    }

    // The same after the masks were hidden: they are shown again, not judged
    // afresh. Wine 10 puts a window shown again at the top of the z-order,
    // whatever the call asks, over the target: the program's one look at the
    // real order a moment later puts them back beneath it, so the test can
    // tell only that the masks are back and that the target ends clear.
    void bringLastTargetBackToHiddenMasks(HWND target) {
        bringForward(desk.apps, target);
        EXPECT_TRUE(test_support::waitUntil([&] { return IsWindowVisible(desk.masks.backdrop) != FALSE; }, settleMs))
            << "waited 5 s for the masks to be shown again";
        EXPECT_TRUE(test_support::waitUntil([&] { return desk.windowInFrontIsClear(target); }, settleMs))
            << "a mask lies above the window in front; the visible windows from the front:"
            << test_support::describeWindowsDownTo(nullptr);
    }

    // Still running, and its thread takes a message within 5 s: it is neither
    // ended nor stuck.
    void expectProgramAnswers() {
        EXPECT_TRUE(desk.program.running()) << "the program has ended";
        DWORD_PTR result = 0;
        EXPECT_NE(SendMessageTimeoutA(desk.host, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result), 0)
            << "the host window did not take a message within 5 s";
    }

    void screenshot(const std::string& label) { test_support::saveScreenshot(currentTestName() + "-" + label); }

    FocusDesk desk;
};

}  // namespace duskpane::e2e
