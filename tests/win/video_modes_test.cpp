#include <gtest/gtest.h>

#include <string>

#include "mask/video_layer.h"
#include "player/aplayer_api.h"
#include "tests/support/message_pump.h"
#include "tests/support/program_folder.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screenshot.h"
#include "tests/win/clip_resume.h"
#include "tests/win/mask_test_fixture.h"

namespace duskpane {
namespace {

using test_support::changedPixelsOver;
using test_support::fileExists;
using test_support::folderOfThisProgram;
using test_support::pumpUntil;
using test_support::saveScreenshot;

// A clip made by tools/make_test_clips.sh, copied beside the test program by the build.
std::string testClip() { return folderOfThisProgram() + "\\test-data\\clip-h264.mp4"; }

constexpr DWORD startTimeoutMs = 120000;

std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

class VideoModes : public testing_win::MaskDesk {
protected:
    void SetUp() override {
        MaskDesk::SetUp();
        ASSERT_TRUE(fileExists(folderOfThisProgram() + "\\APlayerCaller.dll")) << "the library beside the tests";
        ASSERT_TRUE(fileExists(testClip())) << testClip();
        // As the rebuild leaves it: an absolute path.
        processState().settings.backgroundImage = testClip();
    }

    // Pixels of the mask that change between two looks 800 ms apart.
    int changeOverTime() {
        const MaskRect& mask = testing_win::testMaskRect;
        return changedPixelsOver(RECT{mask.left, mask.top, mask.left + 400, mask.top + 300}, 800);
    }

    bool pumpUntilMoving(DWORD timeoutMs) {
        return pumpUntil([&] { return changeOverTime() > 1000; }, timeoutMs);
    }

    // The mask that holds the player in the mode, and the other one, if any.
    HWND holder(std::int32_t mode) const { return mode == 6 ? overlay() : backdrop(); }
    HWND other(std::int32_t mode) const { return mode == 6 ? backdrop() : nullptr; }

    void expectPlayerIn(std::int32_t mode) {
        EXPECT_EQ(childrenOf(holder(mode)).size(), 1u) << "the player draws in a child window of the mask that holds it";
        if (other(mode)) {
            EXPECT_TRUE(childrenOf(other(mode)).empty());
        }
    }

    void playRebuildPauseAndResume(std::int32_t mode) {
        const std::int32_t player = processState().mask.videoPlayer;
        ASSERT_NE(player, 0) << "no player was made";
        expectPlayerIn(mode);

        // Opening starts playback once the file is ready, which under qemu-user
        // takes half a minute for the first clip of a process; a resume or a
        // loop back to the start may take as long.
        ASSERT_TRUE(pumpUntilMoving(startTimeoutMs)) << "waited 120 s for the frames to change";
        saveScreenshot(std::string("video-mode-").append(std::to_string(mode)));

        // The library answers 0 to a handle it does not hold (any more).
        const auto play = reinterpret_cast<APlayerControlFunction>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("APlayerCaller.dll"), "APlayer_Play")));
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play(player), 1) << "the player is open while its window is";

        // A rebuild: the windows go and come again, the player stays.
        destroyMaskWindows(processState().mask);
        EXPECT_EQ(play(player), 1) << "the player outlives the window that held it";
        open(mode);
        EXPECT_EQ(processState().mask.videoPlayer, player) << "the new window takes the same player";
        expectPlayerIn(mode);
        EXPECT_TRUE(pumpUntilMoving(startTimeoutMs)) << "waited 120 s for the frames to change in the new window";
        saveScreenshot(std::string("video-mode-").append(std::to_string(mode)).append("-rebuilt"));

        pauseOrResumeVideo(processState().mask, true);
        pauseOrResumeVideo(processState().mask, true);  // as every tick repeats it
        // Under qemu-user frames already on their way still arrive for a while,
        // and a playing clip stalls for a few seconds now and then: still
        // means still for longer than such a stall.
        int stillLooks = 0;
        EXPECT_TRUE(pumpUntil([&] { return (stillLooks = changeOverTime() == 0 ? stillLooks + 1 : 0) == 8; }, 60000))
            << "waited 60 s for the frames to stand still for 6 s after the pause";
        pauseOrResumeVideo(processState().mask, true);
        EXPECT_EQ(changeOverTime(), 0) << "frames change while paused";

        pauseOrResumeVideo(processState().mask, false);
        pauseOrResumeVideo(processState().mask, false);
        testing_win::expectClipResumes([&](DWORD timeoutMs) { return pumpUntilMoving(timeoutMs); });

        closeVideoLayer(processState().mask);
        EXPECT_EQ(play(player), 0) << "closing the layer closes the player";
        EXPECT_TRUE(childrenOf(holder(mode)).empty()) << "and takes its window out of the mask";
    }
};

TEST_F(VideoModes, ModeFivePlaysInTheBackdrop) {
    open(5);
    playRebuildPauseAndResume(5);
}

TEST_F(VideoModes, ModeSixPlaysInTheOverlay) {
    open(6);
    playRebuildPauseAndResume(6);
}

}  // namespace
}  // namespace duskpane
