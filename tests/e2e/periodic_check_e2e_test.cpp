// The once-a-second check of the video mode as a user sees it: a window that
// covers the whole screen pauses the video playing in the mask, and a normal
// window in front lets it play again.
//
// Under Wine here (32-bit code under qemu-user) a clip takes 20 to 60 seconds
// to show its first frame, frames come slowly, with stalls of several seconds,
// and frames already on their way still arrive for a while after a pause; so
// the waits for moving pictures are long, and "still" means no pixel changed
// for longer than a stall once the picture had stopped. After a resume Wine's
// pipeline was seen to show no new frame for minutes, so there the test looks
// at the calls that reach the player: the library is replaced by a stand-in
// that hands each call on to the real one and writes it down.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/recorded_player_desk.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screenshot.h"
#include "tests/support/target_app_client.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::captureScreen;
using test_support::describeWindowsDownTo;
using test_support::differingPixels;
using test_support::saveScreenshot;
using test_support::TargetWindowLayout;
using test_support::waitUntil;

namespace {

constexpr DWORD settleMs = 5000;
constexpr DWORD firstFrameTimeoutMs = 180000;
constexpr DWORD stopTimeoutMs = 90000;
constexpr DWORD stillForMs = 10000;
// The check runs every second; give it a few.
constexpr DWORD callTimeoutMs = 5000;

class PeriodicCheckE2E : public RecordedPlayerDesk {
protected:
    // The calls made since the first `since`, from the first call of `function` on.
    std::vector<PlayerCall> callsFromFirst(const std::string& function, std::size_t since) const {
        const auto calls = playerCalls();
        std::size_t first = since;
        while (first < calls.size() && calls[first].function != function) ++first;
        return first < calls.size() ? std::vector<PlayerCall>(calls.begin() + first, calls.end())
                                    : std::vector<PlayerCall>();
    }

    // Waits for a call of `function` after the first `since` calls; then each
    // second's check must repeat it, and only it, for `ms`.
    void expectOnlyFromNowOn(const std::string& function, std::size_t since, DWORD ms, const char* why) const {
        const DWORD start = GetTickCount();
        ASSERT_TRUE(waitUntil([&] { return !callsFromFirst(function, since).empty(); }, callTimeoutMs))
            << "waited " << callTimeoutMs / 1000 << " s for the check to call " << function << " (" << why << ")";
        std::printf("%s called %lu ms after the change in front\n", function.c_str(), GetTickCount() - start);
        Sleep(ms);
        const auto calls = callsFromFirst(function, since);
        // One a second, give or take a late tick.
        EXPECT_GE(calls.size(), static_cast<std::size_t>(ms / 1000 - 1))
            << "the check should call " << function << " every second";
        for (const PlayerCall& call : calls) {
            EXPECT_EQ(call.function, function) << why;
            EXPECT_EQ(call.result, 1) << call.function << " did not reach an open player";
        }
    }

    void bringForward(HWND window, const char* what) {
        desk.apps.bringForward(window);
        ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == window; }, settleMs))
            << "waited 5 s for the " << what << " to be in front";
        ASSERT_TRUE(waitUntil([&] { return desk.masksDirectlyBeneath(window); }, settleMs))
            << "waited 5 s for the backdrop to lie directly beneath the " << what << "; from the front:"
            << describeWindowsDownTo(desk.masks.backdrop);
    }

    // No pixel changes for `ms` after the first look, looking every 500 ms.
    bool stillFor(DWORD ms) const {
        const auto first = captureScreen(watched).pixels;
        return !waitUntil([&] { return differingPixels(first, captureScreen(watched).pixels) != 0; }, ms, 500);
    }
};

TEST_F(PeriodicCheckE2E, AFullScreenWindowInFrontPausesTheVideoAndANormalOneLetsItPlay) {
    // Beside the program, named relative to its folder as a user would.
    ASSERT_TRUE(CopyFileA(clipPath().c_str(), desk.program.fileInFolder(clipName).c_str(), FALSE));
    ASSERT_EQ(desk.start({{"背景效果", "5"}, {"背景图像", clipName}}), "");

    HWND editor = desk.openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    HWND fullScreen = desk.openTarget(desk.apps, 0, 0, desk.screenWidth, desk.screenHeight, "Full screen", nullptr,
                                      "DuskpaneTarget", TargetWindowLayout::Kind::Popup);
    ASSERT_TRUE(editor && fullScreen) << "the helper could not open the targets";
    ASSERT_TRUE(desk.apps.cutHole(fullScreen, watched.left, watched.top, watched.right - watched.left,
                                  watched.bottom - watched.top))
        << "the helper could not cut a hole through the full-screen window";

    ASSERT_NO_FATAL_FAILURE(bringForward(editor, "editor"));
    DWORD start = GetTickCount();
    ASSERT_TRUE(waitUntil([&] { return changeOverTime() > 1000; }, firstFrameTimeoutMs))
        << "waited " << firstFrameTimeoutMs / 1000 << " s for the video in the mask to move beside the editor";
    std::printf("the video moved %lu ms after the editor came forward\n", GetTickCount() - start);
    saveScreenshot("PeriodicCheckE2E-1-playing");

    std::size_t since = playerCalls().size();
    ASSERT_NO_FATAL_FAILURE(bringForward(fullScreen, "full-screen window"));
    start = GetTickCount();
    EXPECT_NO_FATAL_FAILURE(expectOnlyFromNowOn("Pause", since, 3000, "the screen is covered"));
    const bool still = waitUntil([&] { return stillFor(stillForMs); }, stopTimeoutMs);
    EXPECT_TRUE(still) << "waited " << stopTimeoutMs / 1000
                       << " s for the video seen through the full-screen window to stand still for "
                       << stillForMs / 1000 << " s";
    if (still) {
        std::printf("the video had stood still for %lu s, %lu ms after the full-screen window came forward\n",
                    stillForMs / 1000, GetTickCount() - start);
    }
    saveScreenshot("PeriodicCheckE2E-2-paused");

    since = playerCalls().size();
    ASSERT_NO_FATAL_FAILURE(bringForward(editor, "editor"));
    EXPECT_NO_FATAL_FAILURE(expectOnlyFromNowOn("Play", since, 3000, "a normal window is in front"));
}

}  // namespace
}  // namespace duskpane::e2e
