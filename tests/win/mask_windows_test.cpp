/*
 * Opens mask windows on a real desktop, one effect mode after another, and compares them with a
 * table of expectations for styles, alpha, owner chain, stacking, pixels and clicks. The values
 * are read back through the Windows API, so the tests judge what the system holds and not only
 * what the program recorded. One routine opens a mode, hides and shows it, restacks it and finally
 * clicks on it; the process state is then rebuilt for the next mode. Further tests cover the
 * destruction of a backdrop, a modal mask with its nested message loop, and the conversion of
 * percent to alpha.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mask/alpha.h"
#include "tests/support/message_pump.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_stack.h"
#include "tests/win/mask_test_fixture.h"

namespace duskpane {
namespace {

using test_support::colourText;
using test_support::pumpUntil;
using test_support::saveScreenshot;
using test_support::zOrderIndex;
using testing_win::awaitScreenPixel;
using testing_win::clickAt;

using testing_win::standInGreen;
constexpr MaskRect maskRect = testing_win::testMaskRect;
constexpr POINT probe = testing_win::probePoint;
constexpr LONG layeredAndTransparent = WS_EX_LAYERED | WS_EX_TRANSPARENT;

BOOL CALLBACK noteProperty(HWND, LPSTR name, HANDLE, ULONG_PTR wanted) {
    // Properties named by atom come as small integers, not texts.
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) == 0) return TRUE;
    auto* search = reinterpret_cast<std::pair<std::string, bool>*>(wanted);
    if (search->first == name) search->second = true;
    return TRUE;
}

// GetPropA alone cannot tell a property holding 0 from none at all.
bool hasProperty(HWND window, const char* name) {
    std::pair<std::string, bool> search{name, false};
    EnumPropsExA(window, noteProperty, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// Gives nothing in three cases: the window is not layered, it is layered but has no attributes set
// (as when its picture came through UpdateLayeredWindow), or its attributes lack LWA_ALPHA. The
// call fails in the first two; the flag tells the third.
std::optional<int> layeredAlpha(HWND window) {
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    if (!GetLayeredWindowAttributes(window, &key, &alpha, &flags) || !(flags & LWA_ALPHA)) return std::nullopt;
    return alpha;
}

// The class comparison is case-sensitive and needs the spelling under which the system registered
// the class, Static, although the owner is created with STATIC.
BOOL CALLBACK collectMask(HWND window, LPARAM context) {
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    // The owner stand-in has the host's title but is a static control.
    if (std::string(title) == "Duskpane" && std::string(className) != "Static") {
        reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> maskWindowsOfThisThread() {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), collectMask, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// What must hold for one mask window. An empty optional is itself a demand: no constant alpha may
// be readable, or no saved style may be present. A saved style of 0 is not the same as none.
struct WindowExpectation {
    bool clickThroughStyle = false;  // WS_EX_LAYERED and WS_EX_TRANSPARENT
    std::optional<int> alpha;        // from SetLayeredWindowAttributes
    std::optional<LONG> savedStyle;  // what "transparent_tmp" holds, if it is there
};

struct ModeCase {
    std::int32_t mode;
    WindowExpectation backdrop;
    std::optional<WindowExpectation> overlay;
    bool clicksGoThrough;
    std::optional<COLORREF> pixel;  // what the probe point shows, where it does not hang on blur or picture
};

const WindowExpectation constantAlpha{true, 153, std::nullopt};
// The style as created, which has neither bit, kept by the click-through step.
const WindowExpectation clickThroughOnly{true, std::nullopt, 0};
// The picture surface made the window layered before the click-through step.
const WindowExpectation pictureClickThrough{true, std::nullopt, WS_EX_LAYERED};
const WindowExpectation untouched{false, std::nullopt, std::nullopt};
// "背景颜色" red at alpha 153 over the stand-in's green 200.
const COLORREF redOverGreen = RGB(153, 80, 0);

class MaskWindows : public testing_win::MaskDesk {
protected:
    void expectMaskWindow(HWND window, HWND expectedOwner, const WindowExpectation& expected, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(IsWindow(window));
        char title[64] = {};
        GetWindowTextA(window, title, sizeof title);
        EXPECT_EQ(std::string(title), "Duskpane");
        EXPECT_TRUE(IsWindowVisible(window));
        // GW_OWNER gives the direct owner, while GA_ROOTOWNER follows the chain to its end, from
        // the overlay over the backdrop to the host window.
        EXPECT_EQ(GetWindow(window, GW_OWNER), expectedOwner);
        EXPECT_EQ(GetAncestor(window, GA_ROOTOWNER), owner.handle()) << "the foreground handler relies on it";
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.left, maskRect.left);
        EXPECT_EQ(rect.top, maskRect.top);
        EXPECT_EQ(rect.right - rect.left, maskRect.width);
        EXPECT_EQ(rect.bottom - rect.top, maskRect.height);

        const LONG style = GetWindowLongA(window, GWL_STYLE);
        EXPECT_TRUE(style & WS_POPUP);
        EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER)) << std::hex << style;
        const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
        EXPECT_FALSE(exStyle & (WS_EX_TOPMOST | WS_EX_APPWINDOW)) << std::hex << exStyle;
        // True asks for both bits together. False needs the stricter check that follows, because a
        // window with just one of the two bits would pass here as well.
        EXPECT_EQ((exStyle & layeredAndTransparent) == layeredAndTransparent, expected.clickThroughStyle)
            << std::hex << exStyle;
        if (!expected.clickThroughStyle) {
            EXPECT_FALSE(exStyle & layeredAndTransparent) << std::hex << exStyle;
        }
        EXPECT_EQ(layeredAlpha(window), expected.alpha);
        EXPECT_EQ(hasProperty(window, "transparent_tmp"), expected.savedStyle.has_value());
        if (expected.savedStyle) {
            EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(window, "transparent_tmp")), *expected.savedStyle);
        }
    }

    void checkMode(const ModeCase& c) {
        const HWND foregroundBefore = GetForegroundWindow();
        open(c.mode);
        saveScreenshot("mask-windows-mode-" + std::to_string(c.mode));

        const std::vector<HWND> masks = maskWindowsOfThisThread();
        ASSERT_EQ(masks.size(), c.overlay ? 2u : 1u);
        expectMaskWindow(backdrop(), owner.handle(), c.backdrop, "backdrop");
        if (c.overlay) {
            expectMaskWindow(overlay(), backdrop(), *c.overlay, "overlay");
            // The overlay went to the top and the backdrop to the bottom, which
            // for an owned window is just above its owner.
            EXPECT_EQ(zOrderIndex(overlay()), 0);
            EXPECT_LT(zOrderIndex(below.handle()), zOrderIndex(backdrop()));
            EXPECT_EQ(GetWindow(backdrop(), GW_HWNDNEXT), owner.handle());
        } else {
            EXPECT_EQ(overlay(), nullptr);
            EXPECT_LT(zOrderIndex(backdrop()), zOrderIndex(below.handle())) << "a new mask opens on top";
        }
        EXPECT_EQ(GetForegroundWindow(), foregroundBefore) << "opening a mask activates nothing";

        if (c.pixel) {
            const COLORREF seen = awaitScreenPixel(probe.x, probe.y, *c.pixel, 2, 3000);
            // The three channel differences are added up, and a sum of 4 leaves room for rounding
            // in the blend. For redOverGreen the exact blend is 255 x 153 / 255 = 153 red and 200
            // x 102 / 255 = 80 green.
            EXPECT_LE(std::abs(GetGValue(seen) - GetGValue(*c.pixel)) + std::abs(GetRValue(seen) - GetRValue(*c.pixel)) +
                          std::abs(GetBValue(seen) - GetBValue(*c.pixel)),
                      4)
                << "waited 3 s for " << colourText(*c.pixel) << " through the mask, saw " << colourText(seen);
        }

        setMasksVisible(processState().mask, false);
        EXPECT_FALSE(IsWindowVisible(backdrop()));
        if (c.overlay) {
            EXPECT_FALSE(IsWindowVisible(overlay()));
        }
        EXPECT_TRUE(IsWindowVisible(below.handle()));
        EXPECT_TRUE(IsWindowVisible(owner.handle()));
        const COLORREF hidden = awaitScreenPixel(probe.x, probe.y, standInGreen, 2, 3000);
        EXPECT_EQ(hidden, standInGreen) << "waited 3 s for the hidden mask to leave the stand-in bare";

        setMasksVisible(processState().mask, true);
        EXPECT_TRUE(IsWindowVisible(backdrop()));
        if (c.overlay) {
            EXPECT_TRUE(IsWindowVisible(overlay()));
        }
        EXPECT_EQ(GetForegroundWindow(), foregroundBefore) << "showing a mask activates nothing";
        if (c.pixel) {
            const COLORREF shown = awaitScreenPixel(probe.x, probe.y, *c.pixel, 2, 3000);
            EXPECT_NE(shown, standInGreen) << "waited 3 s for the mask to cover the stand-in again";
        }

        // Showing masks moves nothing, whether they were shown or hidden: a
        // window raised above them stays above.
        const UINT keepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        for (const bool hiddenFirst : {false, true}) {
            if (hiddenFirst) setMasksVisible(processState().mask, false);
            SetWindowPos(below.handle(), HWND_TOP, 0, 0, 0, 0, keepPlace);
            setMasksVisible(processState().mask, true);
            for (HWND mask : maskWindowsOfThisThread()) {
                EXPECT_LT(zOrderIndex(below.handle()), zOrderIndex(mask))
                    << (hiddenFirst ? "showing a hidden mask raised it" : "showing a shown mask raised it");
            }
            SetWindowPos(below.handle(), backdrop(), 0, 0, 0, 0, keepPlace);
        }

        const int clicksBefore = below.clicks();
        clickAt(probe.x, probe.y);
        // Where the click should arrive, 3000 ms is just an upper limit, as the pump ends with the
        // first one. Where it should not, the whole 1000 ms pass, since absence only shows by
        // waiting.
        const DWORD wait = c.clicksGoThrough ? 3000 : 1000;
        pumpUntil([&] { return below.clicks() > clicksBefore; }, wait);
        EXPECT_EQ(below.clicks() > clicksBefore, c.clicksGoThrough)
            << "waited " << wait << " ms for a click on the mask to reach the window below";
        // The hit test skips windows that are both layered and transparent. The other branch can
        // name the backdrop because the one mode here that takes clicks has no overlay.
        EXPECT_EQ(WindowFromPoint(probe), c.clicksGoThrough ? below.handle() : backdrop());
    }
};

// Also in a Windows 10 prefix, where Wine fails the accent-policy blur: the
// rest of each frosted mode is built all the same.
TEST_F(MaskWindows, EachModeBuildsItsWindowsStylesAndAlpha) {
    EXPECT_EQ(processState().blurSupport.osClass, 12);
    const ModeCase cases[] = {
        {0, constantAlpha, std::nullopt, true, redOverGreen},
        // A frosted backdrop is layered without attributes: nothing of it is drawn until the blur is.
        {1, clickThroughOnly, std::nullopt, true, std::nullopt},
        {2, clickThroughOnly, constantAlpha, true, redOverGreen},
        {3, pictureClickThrough, std::nullopt, true, std::nullopt},
        {4, pictureClickThrough, std::nullopt, true, std::nullopt},
        {7, untouched, std::nullopt, false, RGB(0, 0, 0)},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        checkMode(c);
        TearDown();
        SetUp();
    }
}

// A Windows 7 prefix: Wine answers E_NOTIMPL to the blur-behind call.
using MaskWindowsOnWin7 = MaskWindows;

// The alias gives the same fixture a second suite name, so that these cases can be chosen apart
// from those for the Windows 10 prefix.
TEST_F(MaskWindowsOnWin7, AFailedBlurBehindLeavesTheRestOfTheFrostedModes) {
    EXPECT_EQ(processState().blurSupport.osClass, 9);
    const ModeCase cases[] = {
        {1, clickThroughOnly, std::nullopt, true, std::nullopt},
        {2, clickThroughOnly, constantAlpha, true, redOverGreen},
        {4, pictureClickThrough, std::nullopt, true, std::nullopt},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        checkMode(c);
        TearDown();
        SetUp();
    }
}

TEST_F(MaskWindows, DestroyingTheBackdropTakesTheOverlayAndForgetsBoth) {
    open(2);
    // Noted beforehand, because the state no longer holds the handle after the destruction. Mode 2
    // has an overlay, which the system destroys along with the window that owns it.
    const HWND overlayBefore = overlay();
    DestroyWindow(backdrop());
    EXPECT_FALSE(IsWindow(overlayBefore));
    // The entry of the screen stays and only its handles turn to 0, whereas destroyMaskWindows in
    // the modal test below empties the list.
    EXPECT_EQ(processState().mask.screens.at(0).backdropWindow, 0u);
    EXPECT_EQ(processState().mask.screens.at(0).overlayWindow, 0u);
}

// What the timer inside the modal loop below saw.
HWND modalOwner = nullptr;
bool ownerDisabledInsideTheLoop = false;

// Runs from inside the nested loop. The owner's state is read before the destruction, after which
// the owner is expected to be enabled again. Without KillTimer the timer would fire again every
// 300 ms.
void CALLBACK closeTheModalMask(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    ownerDisabledInsideTheLoop = !IsWindowEnabled(modalOwner);
    destroyMaskWindows(processState().mask);
}

// Ends a loop that did not end with its window, so that the test fails instead of hanging.
void CALLBACK endAStuckLoop(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    PostQuitMessage(0);
}

TEST_F(MaskWindows, ModalBackdropDisablesTheOwnerUntilItIsDestroyed) {
    modalOwner = owner.handle();
    ownerDisabledInsideTheLoop = false;
    // Both timers have to be running before the mask opens, since the modal open returns only
    // after its nested loop has ended, and the first timer is what closes the mask.
    ASSERT_NE(SetTimer(nullptr, 0, 300, closeTheModalMask), 0u);
    const UINT_PTR safety = SetTimer(nullptr, 0, 10000, endAStuckLoop);

    ProcessState& state = processState();
    openMaskWindows(state.mask, planOfMode(0), reinterpret_cast<WindowId>(owner.handle()), true);
    KillTimer(nullptr, safety);
    MSG quit;
    // A WM_QUIT found here means that the safety timer had to act. Taking it out of the queue also
    // keeps it from ending a later message loop.
    EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the nested loop ran on for 10 s after its window was destroyed";
    EXPECT_TRUE(ownerDisabledInsideTheLoop) << "the owner was enabled while the modal mask was open";
    EXPECT_TRUE(IsWindowEnabled(owner.handle())) << "the owner stays disabled after the modal mask is gone";
    EXPECT_TRUE(processState().mask.screens.empty());
}

TEST(PercentToAlpha, TheThirtyTwoBitBuildRoundsTheProductToDouble) {
    // On the x87 unit an unrounded 60 x 2.55 truncates to 152, not 153.
    for (std::int32_t percent = 0; percent <= 99; ++percent) {
        EXPECT_EQ(percentToAlpha(percent), percent * 255 / 100) << percent << " percent";
    }
    // As a double, 100 x 2.55 lies just under 255 and is cut to 254, where whole-number division
    // would give 255; hence the loop stops at 99. 101 percent is 257.55 and gives 257: the
    // function sets no limit at 100, and its result can exceed a byte.
    EXPECT_EQ(percentToAlpha(100), 254);
    EXPECT_EQ(percentToAlpha(101), 257);
}

}  // namespace
}  // namespace duskpane
