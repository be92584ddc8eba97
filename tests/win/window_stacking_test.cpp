#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "focus/border_flash.h"
#include "platform/top_level_windows.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/message_pump.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/target_app_client.h"
#include "tests/support/window_stack.h"

namespace duskpane {
namespace {

using test_support::dispatchQueuedMessages;
using test_support::isAbove;
using test_support::screenPixel;
using test_support::TargetApp;
using test_support::TargetWindowLayout;
using test_support::visibleWindowBelow;
using test_support::waitUntil;

WindowId idOf(HWND window) { return reinterpret_cast<WindowId>(window); }

// A plain white pop-up of this process.
class OwnWindow {
public:
    OwnWindow(int left, int top, int width, int height, HWND owner = nullptr) {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "DuskpaneStackingProbe";
        RegisterClassExA(&windowClass);
        window_ = CreateWindowExA(0, "DuskpaneStackingProbe", "probe", WS_POPUP, left, top, width, height, owner,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
    }
    ~OwnWindow() { DestroyWindow(window_); }
    HWND get() const { return window_; }

private:
    HWND window_;
};

TEST(WindowStacking, TopmostOnAndOffLandsAboveTheWindowInFrontAndARaiseDoesNotActivate) {
    TargetApp app;
    ASSERT_TRUE(app.start()) << "waited 15 s for the helper";
    TargetWindowLayout layout;
    layout.left = 100;
    layout.top = 100;
    HWND front = app.open(layout);
    layout.left = 600;
    HWND other = app.open(layout);
    ASSERT_TRUE(front && other);
    OwnWindow mask(0, 0, 1000, 700);

    app.bringForward(front);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == front && isAbove(front, mask.get()); }, 5000))
        << "waited 5 s for the helper's window to come forward";

    platform::setTopmost(idOf(mask.get()), true);
    platform::setTopmost(idOf(mask.get()), false);
    dispatchQueuedMessages();
    EXPECT_EQ(GetWindowLongA(mask.get(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "topmost again off";
    EXPECT_TRUE(isAbove(mask.get(), front)) << "at the top of the ordinary windows";

    platform::raiseWithoutActivating(idOf(front));
    dispatchQueuedMessages();
    EXPECT_EQ(visibleWindowBelow(front), mask.get()) << "the raised window lies directly on the mask";
    EXPECT_EQ(GetForegroundWindow(), front);

    platform::raiseWithoutActivating(idOf(other));
    dispatchQueuedMessages();
    EXPECT_TRUE(isAbove(other, front));
    EXPECT_EQ(GetForegroundWindow(), front) << "raising does not activate";
}

bool isTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// A hidden window of this thread that slips directly beneath the pop-up while
// the pop-up is asked to give up topmost, as Wine's own hidden IME window does
// on a busy machine.
HWND slipBeneath = nullptr;
LRESULT CALLBACK slippingPopUpProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGED && slipBeneath && isTopmost(window)) {
        HWND hidden = slipBeneath;
        slipBeneath = nullptr;
        SetWindowPos(hidden, window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

enum class Among { Nothing, AnotherTopmostWindow, AHiddenWindowSlippedIn };

// The two masks of the combined modes: an owner and the pop-up it owns, each
// made topmost and not topmost again, owner first; alone, with a topmost
// window of the desktop's (a tray, a floating toolbar) among them, and with a
// hidden window put between pop-up and owner while the pop-up is made not
// topmost.
class OwnerAndPopUp : public testing::TestWithParam<Among> {};

TEST_P(OwnerAndPopUp, BothEndAboveTheWindowInFrontAndNotTopmost) {
    TargetApp app;
    ASSERT_TRUE(app.start()) << "waited 15 s for the helper";
    TargetWindowLayout layout;
    layout.left = 100;
    layout.top = 100;
    HWND front = app.open(layout);
    ASSERT_TRUE(front);
    layout.left = 1500;
    layout.top = 900;
    layout.width = 100;
    layout.height = 50;
    HWND floating = GetParam() == Among::AnotherTopmostWindow ? app.open(layout) : nullptr;
    if (GetParam() == Among::AnotherTopmostWindow) {
        ASSERT_TRUE(floating);
        ASSERT_TRUE(SetWindowPos(floating, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    }
    OwnWindow backdrop(0, 0, 1000, 700);
    OwnWindow overlay(0, 0, 1000, 700, backdrop.get());
    OwnWindow hidden(0, 0, 10, 10);
    ShowWindow(hidden.get(), SW_HIDE);
    SetWindowLongPtrA(overlay.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(slippingPopUpProcedure));
    app.bringForward(front);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == front && isAbove(front, overlay.get()); }, 5000))
        << "waited 5 s for the helper's window to come forward";

    for (HWND mask : {backdrop.get(), overlay.get()}) {
        platform::setTopmost(idOf(mask), true);
        if (GetParam() == Among::AHiddenWindowSlippedIn) slipBeneath = mask == overlay.get() ? hidden.get() : nullptr;
        platform::setTopmost(idOf(mask), false);
    }
    EXPECT_EQ(slipBeneath, nullptr) << "the hidden window was never put between pop-up and owner";
    slipBeneath = nullptr;
    dispatchQueuedMessages();
    EXPECT_FALSE(isTopmost(overlay.get())) << "the owned pop-up stays topmost";
    EXPECT_FALSE(isTopmost(backdrop.get())) << "the owner stays topmost";
    EXPECT_EQ(visibleWindowBelow(overlay.get()), backdrop.get()) << "the owner lies directly beneath its pop-up";
    EXPECT_TRUE(isAbove(backdrop.get(), front)) << "both lie above the window in front";
    if (floating) {
        EXPECT_TRUE(isTopmost(floating));
        EXPECT_TRUE(isAbove(floating, overlay.get())) << "the topmost window stays above the masks";
    }

    platform::raiseWithoutActivating(idOf(front));
    dispatchQueuedMessages();
    EXPECT_EQ(visibleWindowBelow(front), overlay.get()) << "the raised window lies directly on the pop-up";
}

std::string caseName(const testing::TestParamInfo<Among>& info) {
    const char* names[] = {"Alone", "WithAnotherTopmostWindow", "WithAHiddenWindowSlippedIn"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(WindowStacking, OwnerAndPopUp,
                         testing::Values(Among::Nothing, Among::AnotherTopmostWindow, Among::AHiddenWindowSlippedIn),
                         caseName);

TEST(BorderFlash, AFrameDrawnOnceInvertsTheOutlineAndASecondDrawingRestoresIt) {
    OwnWindow window(300, 300, 200, 150);
    const int outlineX = 300, outlineY = 375;  // on the left edge of the frame
    const int insideX = 400, insideY = 375;
    ASSERT_TRUE(waitUntil(
        [&] {
            dispatchQueuedMessages();
            return screenPixel(outlineX, outlineY) == RGB(255, 255, 255);
        },
        5000))
        << "waited 5 s for the white window to be on the screen";

    flashWindowBorder(idOf(window.get()), 2, 0, false);
    // Not XOR with a red pen turns white red and leaves the interior alone.
    EXPECT_EQ(screenPixel(outlineX, outlineY), RGB(255, 0, 0));
    EXPECT_EQ(screenPixel(insideX, insideY), RGB(255, 255, 255));

    flashWindowBorder(idOf(window.get()), 2, 0, false);
    // No messages are pumped here, so the window cannot repaint itself white:
    // only the second drawing can restore the pixel. The wait only covers a
    // busy screen that shows the drawing late.
    EXPECT_TRUE(waitUntil([&] { return screenPixel(outlineX, outlineY) == RGB(255, 255, 255); }, 2000))
        << "waited 2 s for the second drawing to restore the outline";
}

}  // namespace
}  // namespace duskpane
