/*
 * Checks that a plan made from settings becomes an exact series of calls on windows, blur,
 * pictures and video, and that hiding and destroying follow suit. The fakes write platform calls
 * as text into one shared recording, so order across windows is compared as well as arguments. A
 * test fills the process state, opens the masks through planEffect and openMaskWindows, then reads
 * the recording and the window handles kept in the mask state. Tests of a later step clear the
 * recording after opening, or the opening calls would count too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/process_state.h"
#include "mask/plan_effect.h"
#include "mask/alpha.h"
#include "mask/mask_windows.h"
#include "platform/top_level_windows.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/mask_window_fake.h"

namespace duskpane {
namespace {

using fake::hostWindowFake;
using fake::maskWindowFake;
using fake::recordedCalls;
using Calls = std::vector<std::string>;

constexpr WindowId hostWindow = 0x10;

// Several tests call SetUp again for each case of a loop, so it has to bring back whatever the
// case before changed, with an empty recording and window and player numbers that start afresh.
class MaskWindows : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        hostWindowFake().window = hostWindow;
        ProcessState& state = processState();
        state.settings.backgroundColour = 255;  // red
        // Recorded as alpha 153, which is 60 * 2.55.
        state.settings.opacity = 60;
        state.settings.backgroundImage = "C:\\clips\\dusk.mp4";
        blur = BlurSupport{12, false};
    }
    void TearDown() override {
        fake::resetAllFakes();
        releaseProcessState();
    }

    // The windows of the mode's plan on a 1920 x 1080 screen, placed at the test's rectangle.
    void openInMode(std::int32_t mode, bool modal = false) {
        ProcessState& state = processState();
        state.settings.effectMode = mode;
        EffectPlan plan = planEffect(effectSettingsOf(state.settings),
                                     EffectEnvironment{blur, "C:\\Tools", {{{0, 0, 1920, 1080}, true}}}, EffectPlan{});
        // Changed after planning, so the windows land on 10,20,300,200 while the video player is
        // still created with the whole screen, 0,0,1920,1080.
        plan.screens.front().rect = MaskRect{10, 20, 300, 200};
        openMaskWindows(state.mask, plan, hostWindow, modal);
    }
    const Calls& calls() const { return recordedCalls(); }
    // Counts from 1 in opening order, like the maskN names in the recorded text. Destroyed windows
    // stay in the list, so a test may ask for a handle after its window has gone; at() throws for
    // one that was never opened.
    WindowId mask(int number) const { return maskWindowFake().opened.at(number - 1); }

    BlurSupport blur;
};

// The calls of the mask windows, blur and video fakes; anything else comes from
// the layered picture surface.
bool isMaskCall(const std::string& call) {
    // Prefixes without a closing space match a family: placeWindowAt takes in AtTop and AtBottom.
    // showWindow and destroyWindow are not listed and would count as picture steps, so tests of
    // hiding and destroying compare the unfolded recording.
    for (const char* prefix : {"openMaskWindow ", "moveWindow ", "shown ", "modalLoop ", "setMaskBackground ",
                               "setWindowCompositionAttribute ", "enableBlurBehindWindow ", "setWindowProperty mask",
                               "setWindowExStyle ", "setLayeredWindowAlpha ", "placeWindowAt", "createVideoPlayer ",
                               "setVideoPlayer", "openVideo ", "closeVideoPlayer "}) {
        if (call.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// Each run of the picture surface's calls folded into one step: their inner
// order is the surface's own business, their place among ours is not.
Calls withPictureStepsFolded(const Calls& calls) {
    Calls folded;
    for (const std::string& call : calls) {
        // Open, two surface calls, show becomes open, (picture), show. A mask call in between
        // starts a second step, so a picture drawn too early or too late still shows up.
        if (isMaskCall(call)) {
            folded.push_back(call);
        } else if (folded.empty() || folded.back() != "(picture)") {
            folded.push_back("(picture)");
        }
    }
    return folded;
}

// Masks open at 380x250 and take their real place with the moveWindow that follows. The overlay
// names mask1 as its owner, so the backdrop has to exist first.
const std::string openBackdrop = "openMaskWindow mask1 owner=host modeless Duskpane 380x250 0";
const std::string openOverlay = "openMaskWindow mask2 owner=mask1 modeless Duskpane 380x250 0";
const std::string toMaskRect = "moveWindow 10,20,300,200";
const std::string accentBlur = "setWindowCompositionAttribute mask1 attribute=19 size=16 accent=3,0,0,0";

// The whole recording is compared, so a missing, extra or misplaced call fails. Modes 0 and 5 fade
// one window by a constant alpha; 1, 3 and 4 make one window click-through and save its old style
// in transparent_tmp; 2 and 6 lay a faded overlay over a frosted backdrop. 7, -1 and INT_MAX bring
// no content, yet a bare backdrop is opened, placed and shown.
TEST_F(MaskWindows, EachModeBuildsItsWindowsInOrder) {
    const struct {
        std::int32_t mode;
        // The style 0x80020 is WS_EX_LAYERED (0x80000) with WS_EX_TRANSPARENT (0x20). A pair of
        // windows is finished and stacked before either is shown, overlay first, so the backdrop
        // never appears without it.
        Calls expected;
    } cases[] = {
        {0, {openBackdrop, toMaskRect, "setMaskBackground mask1 0xFF", "setWindowExStyle mask1 0x80020",
             "setLayeredWindowAlpha mask1 153", "shown mask1"}},
        {1, {openBackdrop, toMaskRect, "setMaskBackground mask1 0x0", accentBlur,
             "setWindowProperty mask1 transparent_tmp 0x0", "setWindowExStyle mask1 0x80020", "shown mask1"}},
        {2, {openBackdrop, toMaskRect, "setMaskBackground mask1 0x0", accentBlur,
             "setWindowProperty mask1 transparent_tmp 0x0", "setWindowExStyle mask1 0x80020",
             openOverlay, toMaskRect, "setMaskBackground mask2 0xFF", "setWindowExStyle mask2 0x80020",
             "setLayeredWindowAlpha mask2 153", "placeWindowAtTop mask2", "placeWindowAtBottom mask1",
             "shown mask2", "shown mask1"}},
        {3, {openBackdrop, toMaskRect, "(picture)", "setWindowProperty mask1 transparent_tmp 0x0",
             "setWindowExStyle mask1 0x80020", "shown mask1"}},
        {4, {openBackdrop, toMaskRect, "setMaskBackground mask1 0x0", accentBlur, "(picture)",
             "setWindowProperty mask1 transparent_tmp 0x0", "setWindowExStyle mask1 0x80020", "shown mask1"}},
        {5, {openBackdrop, toMaskRect, "createVideoPlayer mask1 0,0,1920,1080 -> 1", "setVideoPlayerVolume 1 0",
             "setVideoPlayerConfig 1 119 1", "openVideo 1 C:\\clips\\dusk.mp4", "setWindowExStyle mask1 0x80020",
             "setLayeredWindowAlpha mask1 153", "shown mask1"}},
        {6, {openBackdrop, toMaskRect, "setMaskBackground mask1 0x0", accentBlur,
             "setWindowProperty mask1 transparent_tmp 0x0", "setWindowExStyle mask1 0x80020",
             openOverlay, toMaskRect, "createVideoPlayer mask2 0,0,1920,1080 -> 1", "setVideoPlayerVolume 1 0",
             "setVideoPlayerConfig 1 119 1", "openVideo 1 C:\\clips\\dusk.mp4", "setWindowExStyle mask2 0x80020",
             "setLayeredWindowAlpha mask2 153", "placeWindowAtTop mask2", "placeWindowAtBottom mask1",
             "shown mask2", "shown mask1"}},
        {7, {openBackdrop, toMaskRect, "shown mask1"}},
        {-1, {openBackdrop, toMaskRect, "shown mask1"}},
        {INT_MAX, {openBackdrop, toMaskRect, "shown mask1"}},
    };
    for (const auto& c : cases) {
        SetUp();
        openInMode(c.mode);
        EXPECT_EQ(withPictureStepsFolded(calls()), c.expected) << "mode " << c.mode;
        const MaskState& effect = processState().mask;
        ASSERT_EQ(effect.screens.size(), 1u);
        EXPECT_EQ(effect.screens[0].backdropWindow, mask(1)) << "mode " << c.mode;
        EXPECT_EQ(effect.screens[0].overlayWindow, maskWindowFake().opened.size() > 1 ? mask(2) : 0) << "mode " << c.mode;
    }
}

// Each screen's windows at its own rectangle; the clip in the primary's
// overlay alone; the modal loop, which returns only when its window goes,
// opens last, for the primary's backdrop.
TEST_F(MaskWindows, EachScreenGetsItsOwnWindowsAndTheModalLoopComesLast) {
    ProcessState& state = processState();
    state.settings.effectMode = 6;
    // With the primary listed second, its first place in the mask state can only come from the
    // plan. The further screen opens first all the same, so the primary's windows are mask3 and
    // mask4.
    const EffectEnvironment environment{blur, "C:\\Tools", {{{1920, 0, 1280, 1024}, false}, {{0, 0, 1920, 1080}, true}}};
    EffectSettings settings = effectSettingsOf(state.settings);
    settings.maskedScreens = 1;
    openMaskWindows(state.mask, planEffect(settings, environment, EffectPlan{}), hostWindow, true);
    const Calls expected{
        // The further screen: frosted backdrop, plain overlay.
        "openMaskWindow mask1 owner=host modeless Duskpane 380x250 0", "moveWindow 1920,0,1280,1024",
        "setMaskBackground mask1 0x0", accentBlur, "setWindowProperty mask1 transparent_tmp 0x0",
        "setWindowExStyle mask1 0x80020", "openMaskWindow mask2 owner=mask1 modeless Duskpane 380x250 0",
        "moveWindow 1920,0,1280,1024", "setMaskBackground mask2 0xFF", "setWindowExStyle mask2 0x80020",
        "setLayeredWindowAlpha mask2 153", "placeWindowAtTop mask2", "placeWindowAtBottom mask1", "shown mask2",
        "shown mask1",
        // The primary, without a taskbar measured: covered whole on its first layout.
        "openMaskWindow mask3 owner=host modal Duskpane 380x250 0", "moveWindow 0,0,1920,1080",
        "setMaskBackground mask3 0x0", "setWindowCompositionAttribute mask3 attribute=19 size=16 accent=3,0,0,0",
        "setWindowProperty mask3 transparent_tmp 0x0", "setWindowExStyle mask3 0x80020",
        "openMaskWindow mask4 owner=mask3 modeless Duskpane 380x250 0", "moveWindow 0,0,1920,1080",
        "createVideoPlayer mask4 0,0,1920,1080 -> 1", "setVideoPlayerVolume 1 0", "setVideoPlayerConfig 1 119 1",
        "openVideo 1 C:\\clips\\dusk.mp4", "setWindowExStyle mask4 0x80020", "setLayeredWindowAlpha mask4 153",
        "placeWindowAtTop mask4", "placeWindowAtBottom mask3", "shown mask4", "shown mask3", "modalLoop mask3"};
    EXPECT_EQ(withPictureStepsFolded(calls()), expected);
    ASSERT_EQ(state.mask.screens.size(), 2u);
    EXPECT_EQ(state.mask.screens[0].backdropWindow, mask(3)) << "the windows follow the plan's order: primary first";
    EXPECT_EQ(state.mask.screens[0].overlayWindow, mask(4));
    EXPECT_EQ(state.mask.screens[1].backdropWindow, mask(1));
    EXPECT_EQ(state.mask.screens[1].overlayWindow, mask(2));

    recordedCalls().clear();
    // Showing and hiding walk the plan's order, backdrop before overlay. Destroying, further down,
    // runs the other way, so that an owned overlay goes before its owner.
    setMasksVisible(state.mask, false);
    EXPECT_EQ(calls(), (Calls{"showWindow mask3 hide", "showWindow mask4 hide", "showWindow mask1 hide",
                              "showWindow mask2 hide"}));
    recordedCalls().clear();
    destroyMaskWindows(state.mask);
    EXPECT_EQ(calls(), (Calls{"destroyWindow " + std::to_string(mask(4)), "setVideoPlayerWindow 1 0 0,0 -> 1",
                              "destroyWindow " + std::to_string(mask(3)), "destroyWindow " + std::to_string(mask(2)),
                              "destroyWindow " + std::to_string(mask(1))}));
    EXPECT_TRUE(state.mask.screens.empty());
}

// Aware of each screen's scale, the program is told every rectangle in that
// screen's physical pixels, whatever its scale factor: each mask lies exactly
// on them, with no scaling on the way. A 4K primary at 150 % with a taskbar
// 72 pixels high (48 at 100 %), a screen at 100 % right of it and one at
// 125 % left of it, both with taskbars of their own.
TEST_F(MaskWindows, ScreensOfDifferentScaleFactorsAreCoveredInTheirOwnPixels) {
    ProcessState& state = processState();
    // This mode has one window for each screen, hence one moveWindow for each.
    state.settings.effectMode = 0;
    // The primary's taskbar starts at 2160 - 72 = 2088, which becomes the mask's height. On the
    // other two screens it is 1080 - 48 = 1032 and 1350 - 60 = 1290, where 60 is 48 * 1.25.
    EffectEnvironment environment{blur, "C:\\Tools",
                                  {{{0, 0, 3840, 2160}, true}, {{3840, 0, 1920, 1080}, false},
                                   {{-2400, 0, 2400, 1350}, false}},
                                  {0, 2088, 3840, 72}};
    environment.secondaryTaskbars = {{3840, 1032, 1920, 48}, {-2400, 1290, 2400, 60}};
    EffectSettings settings = effectSettingsOf(state.settings);
    settings.maskedScreens = 1;
    openMaskWindows(state.mask, planEffect(settings, environment, EffectPlan{}), hostWindow, false);
    Calls placed;
    for (const std::string& call : calls()) {
        if (call.rfind("moveWindow ", 0) == 0) placed.push_back(call);
    }
    // The sort is by text, so the minus sign comes before the digits, and the expected list has to
    // stand in that order too.
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (Calls{"moveWindow -2400,0,2400,1290", "moveWindow 0,0,3840,2088",
                             "moveWindow 3840,0,1920,1032"}));
}

TEST_F(MaskWindows, ModalOpeningRunsTheNestedLoopAfterShowing) {
    openInMode(0, true);
    EXPECT_EQ(calls().front(), "openMaskWindow mask1 owner=host modal Duskpane 380x250 0");
    EXPECT_EQ(calls().back(), "modalLoop mask1");
}

TEST_F(MaskWindows, TheFrostedBlurFollowsTheWindowsVersion) {
    // Vista and 7 (with composition) take the blur-behind record; 8 and 8.1
    // get no blur but the rest of the mode.
    for (std::int32_t osClass : {8, 9, 10, 11}) {
        SetUp();
        // Has to follow SetUp, which puts class 12 back, and precede openInMode, which reads it
        // for the plan.
        blur = BlurSupport{osClass, true};
        openInMode(1);
        const bool blurBehind = osClass == 8 || osClass == 9;
        const std::string call = "enableBlurBehindWindow mask1 flags=3 enable=1 region=0 transition=0";
        // For 10 and 11 the check is turned round: the sequence with the blur call must not be
        // found. The last check shows that the window is still made click-through and shown.
        EXPECT_EQ(fake::callsInOrder(calls(), {"setMaskBackground mask1 0x0", call,
                                               "setWindowExStyle mask1 0x80020"}),
                  blurBehind)
            << "OsClass " << osClass << ": " << testing::PrintToString(calls());
        EXPECT_TRUE(fake::callsInOrder(calls(), {"setWindowExStyle mask1 0x80020", "shown mask1"}));
    }
}

TEST_F(MaskWindows, ThePlayerLeavesTheWindowThatHoldsItBeforeItGoes) {
    // Player 1 is given window 0 and an empty size, which takes it out of its window without
    // closing it.
    const std::string takenOut = "setVideoPlayerWindow 1 0 0,0 -> 1";
    const struct {
        std::int32_t mode;
        // The fake numbers the first window 4100 and the second 4104, again in each case because
        // SetUp resets it.
        Calls expected;
    } cases[] = {
        {0, {"destroyWindow 4100"}},
        {1, {"destroyWindow 4100"}},
        {2, {"destroyWindow 4104", "destroyWindow 4100"}},
        {3, {"destroyWindow 4100"}},
        {4, {"destroyWindow 4100"}},
        {5, {"destroyWindow 4100", takenOut}},
        // The overlay holds it and goes first.
        {6, {"destroyWindow 4104", takenOut, "destroyWindow 4100"}},
        {7, {"destroyWindow 4100"}},
    };
    for (const auto& c : cases) {
        SetUp();
        openInMode(c.mode);
        recordedCalls().clear();
        destroyMaskWindows(processState().mask);
        EXPECT_EQ(calls(), c.expected) << "mode " << c.mode;
        EXPECT_EQ(processState().mask.videoPlayer, c.mode == 5 || c.mode == 6 ? 1 : 0)
            << "mode " << c.mode << ": kept open for the windows of the rebuild";
        EXPECT_EQ(processState().mask.videoWindow, 0u);
        EXPECT_TRUE(processState().mask.screens.empty());
    }
}

TEST_F(MaskWindows, DestroyingTheBackdropTakesTheOverlayAndLetsItsPlayerGo) {
    // As when the system destroys the owned masks together with the host window.
    openInMode(6);
    recordedCalls().clear();
    // Goes straight to the platform instead of destroyMaskWindows, so letting the player go and
    // clearing the handles must follow from the destruction itself. One destroyWindow is recorded,
    // as the overlay goes with its owner.
    platform::destroyWindow(mask(1));
    EXPECT_EQ(calls(), (Calls{"destroyWindow " + std::to_string(mask(1)), "setVideoPlayerWindow 1 0 0,0 -> 1"}));
    // The screen's entry stays with both handles at 0. A handle left behind could later belong to
    // some other window, since Windows reuses them.
    EXPECT_EQ(processState().mask.screens.at(0).overlayWindow, 0u);
    EXPECT_EQ(processState().mask.screens.at(0).backdropWindow, 0u);
    EXPECT_EQ(processState().mask.videoWindow, 0u);

    recordedCalls().clear();
    destroyMaskWindows(processState().mask);
    EXPECT_TRUE(calls().empty()) << "forgotten windows are not destroyed again: " << testing::PrintToString(calls());
}

// The lists are exact, so a one-window mode that also passed its overlay handle 0 to showWindow
// would fail.
TEST_F(MaskWindows, ShowingAndHidingTouchesExactlyTheModesWindows) {
    for (std::int32_t mode : {0, 1, 2, 3, 4, 5, 6, 7}) {
        SetUp();
        openInMode(mode);
        const bool overlay = mode == 2 || mode == 6;
        for (bool show : {false, true}) {
            recordedCalls().clear();
            setMasksVisible(processState().mask, show);
            const std::string verb = show ? " show" : " hide";
            Calls expected{"showWindow mask1" + verb};
            if (overlay) expected.push_back("showWindow mask2" + verb);
            EXPECT_EQ(calls(), expected) << "mode " << mode;
        }
    }
}

// Covers both ways of having nothing to show: no entry at all before the first opening, and an
// entry whose overlay was destroyed on its own.
TEST_F(MaskWindows, ShowingSkipsWindowsThatAreNotOpen) {
    setMasksVisible(processState().mask, true);
    EXPECT_TRUE(calls().empty());

    openInMode(6);
    platform::destroyWindow(mask(2));
    recordedCalls().clear();
    setMasksVisible(processState().mask, false);
    EXPECT_EQ(calls(), Calls{"showWindow mask1 hide"});
}

TEST_F(MaskWindows, ClickThroughKeepsTheStyleItReplacesAndPutsItBack) {
    openInMode(7);
    const WindowId window = mask(1);
    // The values have none, one or both of the two bits set beforehand, besides foreign bits and
    // the sign bit. Merely clearing 0x80020 would turn 0x20 into 0x0; putting the saved value back
    // gives 0x20.
    for (std::int32_t before : {0x0, 0x20, 0x80000, 0x80020, 0x8 | 0x100, INT_MIN}) {
        maskWindowFake().windows[window].exStyle = before;
        setClickThrough(window, true);
        EXPECT_EQ(maskWindowFake().windows[window].exStyle, before | 0x80020);
        EXPECT_EQ(maskWindowFake().windows[window].properties["transparent_tmp"], before);

        setClickThrough(window, false);
        EXPECT_EQ(maskWindowFake().windows[window].exStyle, before);
        EXPECT_EQ(maskWindowFake().windows[window].properties.count("transparent_tmp"), 0u);
    }
}

TEST_F(MaskWindows, ConstantAlphaAddsClickThroughWithoutSavingTheStyle) {
    openInMode(7);
    const WindowId window = mask(1);
    maskWindowFake().windows[window].exStyle = 0x8;
    recordedCalls().clear();
    // The style comes first because Windows takes a layer alpha only for a window that already has
    // WS_EX_LAYERED. 0x8 | 0x80020 = 0x80028 keeps the foreign bit, and 257 is passed on
    // unclamped.
    setLayeredAlpha(window, 257);
    EXPECT_EQ(calls(), (Calls{"setWindowExStyle mask1 0x80028", "setLayeredWindowAlpha mask1 257"}));
    EXPECT_TRUE(maskWindowFake().windows[window].properties.empty());
}

// The values are those of percent * 2.55 cut towards zero: 1 gives 2, -1 gives -2. As a double,
// 2.55 lies slightly below its decimal value, so 100 gives 254. 842150450 gives 2147483647.5,
// which still fits once cut; one percent more gives 2147483650.05, which does not.
TEST(PercentToAlpha, IsTheTruncatedDoubleProductWithoutClamping) {
    const struct {
        std::int32_t percent;
        std::int32_t alpha;
    } cases[] = {
        {0, 0}, {1, 2}, {10, 25}, {20, 51}, {50, 127}, {60, 153}, {99, 252}, {100, 254}, {101, 257},
        {-1, -2}, {-100, -254}, {842150450, 2147483647},
        // Past the 32-bit range, as the processor's conversion answers.
        {842150451, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(percentToAlpha(c.percent), c.alpha) << c.percent << " percent";
    // Stops at 99, up to which integer arithmetic agrees; for 100 it would give 255 where the
    // function gives 254.
    for (std::int32_t percent = 0; percent <= 99; ++percent) {
        EXPECT_EQ(percentToAlpha(percent), percent * 255 / 100) << percent << " percent";
    }
}

}  // namespace
}  // namespace duskpane
