// The masks on several screens as a user sees them, on the test bed's two:
// the primary 1280x800 and a second 1024x768 beside it. Wine shows no taskbar
// on a further screen, so the desk stands one in ("Shell_SecondaryTrayWnd")
// along its bottom edge, beside a desktop stand-in of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/focus_scene.h"
#include "tests/e2e/recording_player_protocol.h"
#include "tests/e2e/tray_driver.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/performance_counter.h"
#include "tests/support/program_folder.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screens.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::changedPixelsOver;
using test_support::colourText;
using test_support::counterTicksToMs;
using test_support::describeWindowsDownTo;
using test_support::folderOfThisProgram;
using test_support::monitorRects;
using test_support::performanceCounter;
using test_support::screenPixel;
using test_support::SecondScreen;
using test_support::setSecondScreen;
using test_support::visibleWindowsFrontToBack;
using test_support::waitUntil;
using test_support::windowRectOf;

namespace {

// A clip's first frame took up to 35 s where 32-bit Wine runs under qemu-user.
constexpr DWORD firstFrameTimeoutMs = 60000;
constexpr DWORD movingAgainTimeoutMs = 30000;
// The periodic check runs every second; give it a few.
constexpr DWORD checkCallTimeoutMs = 5000;

std::string text(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

std::string joined(const std::vector<std::string>& texts) {
    std::string result;
    for (const std::string& item : texts) result += (result.empty() ? "" : "; ") + item;
    return "[" + result + "]";
}

bool within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A screen less the taskbar the desk stands along its bottom edge.
RECT lessTaskbar(const RECT& screen) { return RECT{screen.left, screen.top, screen.right, screen.bottom - taskbarHeight}; }

// Targets keep to the left part of each screen: here the desktop shows.
POINT bareDesktopOf(const RECT& screen) { return POINT{screen.right - 80, screen.bottom - taskbarHeight - 60}; }

POINT taskbarOf(const RECT& screen) {
    return POINT{(screen.left + screen.right) / 2, screen.bottom - taskbarHeight / 2};
}

POINT centreOf(HWND window) {
    const RECT rect = windowRectOf(window);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

COLORREF pixelAt(POINT point) { return screenPixel(point.x, point.y); }

class ScreensE2EOnTwoScreens : public FocusScene {
protected:
    void TearDown() override {
        // The next test in this process starts from the test bed's layout.
        if (movedSecondScreen) {
            EXPECT_EQ(setSecondScreen(SecondScreen::RightOfPrimary), "");
        }
    }

    // The screens as the system reports them now, the primary first.
    void startOnTwoScreens(const SettingValues& settings) {
        const std::vector<RECT> screens = monitorRects();
        ASSERT_EQ(screens.size(), 2u) << "the test bed should show two screens";
        primary = screens[0];
        second = screens[1];
        ASSERT_NO_FATAL_FAILURE(startScene(settings));
        ASSERT_EQ(desk.secondaryTaskbars.size(), 1u);
    }

    void moveSecondScreen(SecondScreen place) {
        movedSecondScreen = place != SecondScreen::RightOfPrimary;
        ASSERT_EQ(setSecondScreen(place), "");
    }

    // A white window on the left part of a screen.
    HWND openTargetOn(const RECT& screen, const std::string& title) {
        return openTarget(desk.apps, screen.left + 100, screen.top + 150, 450, 350, title);
    }

    std::vector<MaskWindows> masks() const { return maskWindowsOfEveryScreen(desk.program.processId(), desk.host); }

    std::vector<HWND> maskWindows(bool shownOnly) const {
        std::vector<HWND> windows;
        for (const MaskWindows& screen : masks()) {
            for (HWND window : {screen.backdrop, screen.overlay}) {
                if (window && (!shownOnly || IsWindowVisible(window))) windows.push_back(window);
            }
        }
        return windows;
    }

    // Where the backdrops lie, sorted.
    std::vector<std::string> backdropRects(bool shownOnly) const {
        std::vector<std::string> rects;
        for (const MaskWindows& screen : masks()) {
            if (!shownOnly || IsWindowVisible(screen.backdrop)) rects.push_back(text(windowRectOf(screen.backdrop)));
        }
        std::sort(rects.begin(), rects.end());
        return rects;
    }

    static std::vector<std::string> lessTaskbars(const std::vector<RECT>& screens) {
        std::vector<std::string> rects;
        for (const RECT& screen : screens) rects.push_back(text(lessTaskbar(screen)));
        std::sort(rects.begin(), rects.end());
        return rects;
    }

    // Going down from `front`, the next visible windows are the shown masks of every screen.
    bool masksDirectlyBeneath(HWND front) const {
        const std::vector<HWND> shown = maskWindows(true);
        const std::vector<HWND> stack = visibleWindowsFrontToBack();
        const auto at = std::find(stack.begin(), stack.end(), front);
        if (shown.empty() || at == stack.end() || stack.end() - (at + 1) < static_cast<long>(shown.size())) return false;
        return std::is_permutation(shown.begin(), shown.end(), at + 1);
    }

    // As a user sees masks on the screens `masked`: those screens dimmed but
    // for their taskbars, every other screen clear.
    void expectScreensMasked(const std::vector<RECT>& masked) {
        const std::vector<std::string> expected = lessTaskbars(masked);
        EXPECT_TRUE(waitUntil([&] { return backdropRects(true) == expected; }, settleMs))
            << "waited 5 s for masks over " << joined(expected) << "; the backdrops shown lie over "
            << joined(backdropRects(true));
        for (const RECT& screen : monitorRects()) {
            const bool dim =
                std::any_of(masked.begin(), masked.end(), [&](const RECT& m) { return EqualRect(&m, &screen) != FALSE; });
            const POINT bare = bareDesktopOf(screen);
            EXPECT_TRUE(waitUntil(
                [&] { return dim ? dimmed(pixelAt(bare)) : pixelAt(bare) == colourOf(desktopRgb); }, settleMs))
                << "the desktop of the screen at " << text(screen) << " should be " << (dim ? "dimmed" : "clear")
                << "; at " << bare.x << "," << bare.y << " it reads " << colourText(pixelAt(bare));
            EXPECT_EQ(colourText(pixelAt(taskbarOf(screen))), colourText(colourOf(taskbarRgb)))
                << "the taskbar of the screen at " << text(screen) << " stays clear";
        }
    }

    // The same beneath `front`, which stands clear in its own white.
    void expectMasksOn(const std::vector<RECT>& masked, HWND front) {
        expectScreensMasked(masked);
        EXPECT_TRUE(waitUntil([&] { return masksDirectlyBeneath(front); }, settleMs))
            << "waited 5 s for the masks to lie directly beneath " << describe(front)
            << "; the visible windows from the front:" << describeWindowsDownTo(nullptr);
        EXPECT_TRUE(waitUntil([&] { return pixelAt(centreOf(front)) == colourOf(targetRgb); }, settleMs))
            << "inside " << describe(front) << " the screen should be its own white; it reads "
            << colourText(pixelAt(centreOf(front)));
    }

    void expectDimmedBeneathTheMasks(HWND window) {
        EXPECT_TRUE(dimmed(pixelAt(centreOf(window)), targetRgb))
            << describe(window) << " lies beneath the masks and should be dimmed; it reads "
            << colourText(pixelAt(centreOf(window)));
    }

    RECT primary{}, second{};
    bool movedSecondScreen = false;
};

TEST_F(ScreensE2EOnTwoScreens, EveryScreenIsDimmedBeneathTheWindowInFrontOnEither) {
    ASSERT_NO_FATAL_FAILURE(startOnTwoScreens({{"遮罩屏幕", "1"}}));
    HWND editor = openTargetOn(primary, "Editor");
    HWND viewer = openTargetOn(second, "Viewer");
    ASSERT_TRUE(editor && viewer);

    bringForward(desk.apps, editor);
    expectMasksOn({primary, second}, editor);
    expectDimmedBeneathTheMasks(viewer);
    screenshot("editor-in-front");

    bringForward(desk.apps, viewer);
    expectMasksOn({primary, second}, viewer);
    expectDimmedBeneathTheMasks(editor);

    // The second screen's taskbar is the shell's, as the primary's is: it moves no mask.
    bringForward(desk.shell, desk.secondaryTaskbars.front());
    allowTimeToGoWrong();
    EXPECT_TRUE(masksDirectlyBeneath(viewer)) << "the masks should have stayed beneath the viewer; from the front:"
                                              << describeWindowsDownTo(nullptr);
}

TEST_F(ScreensE2EOnTwoScreens, TheScreenInFrontAloneIsMaskedAndTheMasksFollowTheWindowAndItsDrag) {
    ASSERT_NO_FATAL_FAILURE(startOnTwoScreens({{"遮罩屏幕", "2"}}));
    HWND editor = openTargetOn(primary, "Editor");
    HWND viewer = openTargetOn(second, "Viewer");
    ASSERT_TRUE(editor && viewer);

    bringForward(desk.apps, editor);
    expectMasksOn({primary}, editor);
    EXPECT_EQ(colourText(pixelAt(centreOf(viewer))), colourText(colourOf(targetRgb))) << "the viewer's screen is clear";

    // A window on the other screen comes forward: the masks go there, and the first screen clears.
    bringForward(desk.apps, viewer);
    expectMasksOn({second}, viewer);
    EXPECT_EQ(colourText(pixelAt(centreOf(editor))), colourText(colourOf(targetRgb))) << "the editor's screen is clear";
    screenshot("viewer-in-front");

    // Moved by its own program the viewer was not dragged: the masks stay
    // until a drag ends, which the system tells with EVENT_SYSTEM_MOVESIZEEND.
    desk.apps.move(viewer, primary.left + 650, primary.top + 200, 450, 350);
    allowTimeToGoWrong();
    EXPECT_EQ(backdropRects(true), lessTaskbars({second})) << "a move that no drag ended moved the masks";
    desk.apps.raiseEvents(viewer, 1, EVENT_SYSTEM_MOVESIZEEND);
    expectMasksOn({primary}, viewer);
    expectDimmedBeneathTheMasks(editor);
    screenshot("viewer-dragged-to-the-primary");
}

// In the video modes the clip plays on the primary alone. Each time the
// window in front goes to the other screen and back, the same player leaves
// the primary's masks, waits, paused by the periodic check once the masks
// stay away past its tick, and plays on in the new ones: a player opened
// anew would start from black (for half a minute where 32-bit Wine runs under
// qemu-user), and under Wine 10 each closed one leaves its media pipeline
// behind.
TEST_F(ScreensE2EOnTwoScreens, TenRoundTripsOfTheScreenInFrontKeepOneClipPlayer) {
    const std::string clip = folderOfThisProgram() + "\\test-data\\clip-h264.mp4";
    ASSERT_NE(GetFileAttributesA(clip.c_str()), INVALID_FILE_ATTRIBUTES) << "no test clip at " << clip;
    // The recording stand-in goes in under the library's name, the library beside it.
    ASSERT_TRUE(CopyFileA((folderOfThisProgram() + "\\APlayerCaller.dll").c_str(),
                          desk.program.fileInFolder(recordedPlayerLibrary).c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((folderOfThisProgram() + "\\duskpane_recording_player.dll").c_str(),
                          desk.program.fileInFolder("APlayerCaller.dll").c_str(), FALSE));
    ASSERT_NO_FATAL_FAILURE(
        startOnTwoScreens({{"遮罩屏幕", "2"}, {"背景效果", "5"}, {"背景图像", clip}, {"背景透明", "100"}}));
    HWND editor = openTargetOn(primary, "Editor");
    HWND viewer = openTargetOn(second, "Viewer");
    ASSERT_TRUE(editor && viewer);
    // Of the primary's mask, clear of the editor and the taskbar.
    const RECT watched{primary.left + 700, primary.top + 150, primary.left + 1100, primary.top + 450};
    const auto movesWithin = [&](DWORD timeoutMs) {
        return waitUntil([&] { return changedPixelsOver(watched, 800) > 1000; }, timeoutMs);
    };
    const auto masksOn = [&](const RECT& screen) {
        const std::vector<std::string> expected = lessTaskbars({screen});
        return waitUntil([&] { return backdropRects(true) == expected; }, settleMs);
    };
    const auto playerCalls = [&](const std::string& function) {
        const auto calls = readPlayerCalls(desk.program.fileInFolder(playerCallLog));
        return std::count_if(calls.begin(), calls.end(), [&](const PlayerCall& c) { return c.function == function; });
    };

    bringForward(desk.apps, editor);
    ASSERT_TRUE(masksOn(primary)) << "the masks should lie on the primary; they lie over " << joined(backdropRects(true));
    ASSERT_TRUE(movesWithin(firstFrameTimeoutMs))
        << "waited " << firstFrameTimeoutMs / 1000 << " s for the clip to move in the primary's mask";
    ASSERT_EQ(playerCalls("Create"), 1);
    const auto movesBefore = playerCalls("SetWindow");

    for (int trip = 1; trip <= 10; ++trip) {
        for (const auto& [window, screen] : {std::pair{viewer, second}, std::pair{editor, primary}}) {
            bringForward(desk.apps, window);
            if (masksOn(screen)) continue;
            expectProgramAnswers();
            FAIL() << "trip " << trip << ": waited 5 s for the masks beneath " << describe(window) << " over "
                   << text(screen) << "; they lie over " << joined(backdropRects(true));
        }
    }
    // A stay on the other screen that outlasts a tick of the check pauses
    // the player; the return plays it on.
    bringForward(desk.apps, viewer);
    ASSERT_TRUE(masksOn(second)) << "the masks should lie on the other screen; they lie over "
                                 << joined(backdropRects(true));
    const auto pausesAway = playerCalls("Pause");
    EXPECT_TRUE(waitUntil([&] { return playerCalls("Pause") > pausesAway; }, checkCallTimeoutMs))
        << "waited " << checkCallTimeoutMs / 1000 << " s for the check to pause the clip while the masks lie away";
    const auto playsAway = playerCalls("Play");
    bringForward(desk.apps, editor);
    ASSERT_TRUE(masksOn(primary)) << "the masks should lie on the primary; they lie over "
                                  << joined(backdropRects(true));
    EXPECT_TRUE(waitUntil([&] { return playerCalls("Play") > playsAway; }, checkCallTimeoutMs))
        << "waited " << checkCallTimeoutMs / 1000 << " s for the check to play the clip on";
    const DWORD returned = GetTickCount();
    const bool moving = movesWithin(movingAgainTimeoutMs);
    screenshot("after-ten-round-trips");
    EXPECT_TRUE(moving) << "waited " << movingAgainTimeoutMs / 1000 << " s for the clip to move again";
    if (moving) RecordProperty("clipMovingAfterReturnMs", static_cast<int>(GetTickCount() - returned));
    EXPECT_NE(FindWindowExA(masks().at(0).backdrop, nullptr, "APlayerVideoSurface", nullptr), nullptr)
        << "the player's window is not in the primary's backdrop";

    EXPECT_EQ(playerCalls("Create"), 1) << "one player for the clip, however often the screen in front changed";
    EXPECT_EQ(playerCalls("Close"), 0) << "the player was closed while the masks lay on the other screen";
    // Out of the primary's masks and into the new ones, on each trip and the stay.
    EXPECT_EQ(playerCalls("SetWindow") - movesBefore, 22);
    expectProgramAnswers();
}

TEST_F(ScreensE2EOnTwoScreens, WithoutTheKeyThePrimaryAloneIsMasked) {
    ASSERT_NO_FATAL_FAILURE(startOnTwoScreens({}));
    HWND editor = openTargetOn(primary, "Editor");
    HWND viewer = openTargetOn(second, "Viewer");
    ASSERT_TRUE(editor && viewer);

    bringForward(desk.apps, editor);
    expectMasksOn({primary}, editor);
    // A window on the second screen gets the masks beneath it, and they stay on the primary.
    bringForward(desk.apps, viewer);
    expectMasksOn({primary}, viewer);
    expectDimmedBeneathTheMasks(editor);
}

TEST_F(ScreensE2EOnTwoScreens, AScreenLeftOfThePrimaryIsCoveredExactly) {
    ASSERT_NO_FATAL_FAILURE(moveSecondScreen(SecondScreen::LeftOfPrimary));
    ASSERT_NO_FATAL_FAILURE(startOnTwoScreens({{"遮罩屏幕", "1"}}));
    // As Wine reports it: at negative x, its right edge on the primary's left.
    ASSERT_LT(second.left, 0) << text(second);
    HWND editor = openTargetOn(primary, "Editor");
    HWND viewer = openTargetOn(second, "Viewer");
    ASSERT_TRUE(editor && viewer);

    bringForward(desk.apps, viewer);
    expectMasksOn({primary, second}, viewer);
    expectDimmedBeneathTheMasks(editor);
    screenshot("viewer-in-front");
}

TEST_F(ScreensE2EOnTwoScreens, AnUnpluggedScreenLosesItsMasksAndGetsThemBackPluggedInSwitchedOnOrOff) {
    ASSERT_NO_FATAL_FAILURE(startOnTwoScreens({{"遮罩屏幕", "1"}, {"开关热键", "CTRL+F8键"}}));
    HWND editor = openTargetOn(primary, "Editor");
    ASSERT_NE(editor, nullptr);
    bringForward(desk.apps, editor);
    expectMasksOn({primary, second}, editor);

    // Every mask window of the layout before is gone and each one now lies on the screens left.
    const auto rebuiltWithin = [&](const RECT& area, const std::vector<HWND>& before) {
        for (HWND old : before) {
            if (IsWindow(old)) return false;
        }
        const std::vector<HWND> now = maskWindows(false);
        return !now.empty() && std::all_of(now.begin(), now.end(), [&](HWND w) { return within(windowRectOf(w), area); });
    };
    const auto unplug = [&](const char* when, const char* timeProperty) {
        const std::vector<HWND> before = maskWindows(false);
        ASSERT_NO_FATAL_FAILURE(moveSecondScreen(SecondScreen::Unplugged));
        const LONGLONG unplugged = performanceCounter();
        EXPECT_TRUE(waitUntil([&] { return rebuiltWithin(primary, before); }, settleMs))
            << when << ": waited 5 s for the masks to be rebuilt on the primary alone; from the front:"
            << describeWindowsDownTo(nullptr);
        RecordProperty(timeProperty, static_cast<int>(counterTicksToMs(performanceCounter() - unplugged)));
    };

    // The rebuilt masks lie beneath the window in front, as the old ones did.
    ASSERT_NO_FATAL_FAILURE(unplug("switched on", "rebuiltAfterUnplugOnMs"));
    expectMasksOn({primary}, editor);
    ASSERT_NO_FATAL_FAILURE(moveSecondScreen(SecondScreen::RightOfPrimary));
    expectMasksOn({primary, second}, editor);
    // A window on the screen plugged in again comes forward clear, the masks beneath it there too.
    HWND viewer = openTargetOn(second, "Viewer");
    ASSERT_NE(viewer, nullptr);
    bringForward(desk.apps, viewer);
    expectMasksOn({primary, second}, viewer);

    // Switched off, the effect stays off across both changes, and the screens are rebuilt all the same.
    pressKeys({VK_CONTROL, VK_F8});
    const auto everyScreenClear = [&] {
        for (const RECT& screen : monitorRects()) {
            if (pixelAt(bareDesktopOf(screen)) != colourOf(desktopRgb)) return false;
        }
        return maskWindows(true).empty();
    };
    ASSERT_TRUE(waitUntil(everyScreenClear, settleMs))
        << "waited 5 s for CTRL+F8 to switch the effect off; the backdrops shown lie over "
        << joined(backdropRects(true));
    ASSERT_NO_FATAL_FAILURE(unplug("switched off", "rebuiltAfterUnplugOffMs"));
    EXPECT_TRUE(waitUntil(everyScreenClear, settleMs))
        << "unplugged, the screen should stay clear; the backdrops shown lie over " << joined(backdropRects(true));
    ASSERT_NO_FATAL_FAILURE(moveSecondScreen(SecondScreen::RightOfPrimary));
    EXPECT_TRUE(waitUntil([&] { return backdropRects(false) == lessTaskbars({primary, second}); }, settleMs))
        << "waited 5 s for masks on both screens again, hidden; the backdrops lie over "
        << joined(backdropRects(false));
    EXPECT_TRUE(waitUntil(everyScreenClear, settleMs))
        << "plugged in again, both screens should stay clear; the backdrops shown lie over "
        << joined(backdropRects(true));

    // Switched on, the masks show on both screens. Wine maps a window shown
    // again at the top of the X screen, so only the desktops can tell here.
    pressKeys({VK_CONTROL, VK_F8});
    for (const RECT& screen : {primary, second}) {
        const POINT bare = bareDesktopOf(screen);
        EXPECT_TRUE(waitUntil([&] { return dimmed(pixelAt(bare)); }, settleMs))
            << "switched on, the desktop of the screen at " << text(screen) << " should be dimmed; it reads "
            << colourText(pixelAt(bare));
    }
}

}  // namespace
}  // namespace duskpane::e2e
