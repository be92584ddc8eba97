/*
 * Follows one video player through the life of the mask windows: created for a window, taken out
 * before that window goes, then moved into the next window or closed. The mask state carries it
 * between calls through videoPlayer, videoWindow and videoPath, where 0 means no player or no
 * window. createVideoLayer and detachVideoLayer come in pairs around a window, and
 * closeUnusedVideoLayer afterwards decides what happens to a player left without one. The tests
 * compare exact call lists, so an extra library call fails them too. Windows are written in hex
 * here but recorded in decimal: 0x40 is 64, 0x44 is 68, 0x48 is 72.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/process_state.h"
#include "mask/video_layer.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/video_player_fake.h"

namespace duskpane {
namespace {

using fake::recordedCalls;
using Calls = std::vector<std::string>;

class VideoLayer : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        // Set anew on each call, because a table test replaces the clip in its loop.
        clip = ClipPlan{"D:\\影片\\dusk.mp4", 1366, 768};
    }
    void TearDown() override {
        fake::resetAllFakes();
        releaseProcessState();
    }
    // A reference to the live record, so it reflects later calls and any clearing.
    const Calls& calls() const { return recordedCalls(); }

    ClipPlan clip;
};

TEST_F(VideoLayer, CreatesAMutedPlayerOverTheWholeScreenAndOpensThePath) {
    createVideoLayer(processState().mask, clip, 0x40);
    // The volume is set to 0 before the clip is opened, so no sound can slip out at the start.
    EXPECT_EQ(calls(), (Calls{"createVideoPlayer 64 0,0,1366,768 -> 1", "setVideoPlayerVolume 1 0",
                              "setVideoPlayerConfig 1 119 1", "openVideo 1 D:\\影片\\dusk.mp4"}));
    EXPECT_EQ(processState().mask.videoPlayer, 1);
    EXPECT_EQ(processState().mask.videoWindow, 0x40u);
}

TEST_F(VideoLayer, ThePlayerTakenOutOfTheLastWindowMovesIntoTheNextWhenItPlaysTheSameClipAtTheSameSize) {
    const std::string samePath = "D:\\影片\\dusk.mp4";
    const std::string otherPath = "D:\\影片\\dawn.mp4";
    // The calls expected when nothing can be reused: a second player, number 2, made for window
    // 68.
    const auto openedAnew = [](const std::string& size, const std::string& path) {
        return Calls{"createVideoPlayer 68 0,0," + size + " -> 2", "setVideoPlayerVolume 2 0",
                     "setVideoPlayerConfig 2 119 1", "openVideo 2 " + path};
    };
    // Takes the first list by value, so that it can be extended and returned.
    const auto after = [](Calls first, const Calls& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    // Path and size must both match for a move. Otherwise the old player is closed before the new
    // one is created, so two are never open together. The last row matches but the move fails, and
    // falls back to the same close and reopen.
    const struct {
        const char* what;
        std::string path;
        std::int32_t width, height;
        bool libraryMovesIt;
        Calls expected;
        std::int32_t playerAfter;
    } cases[] = {
        {"the same clip", samePath, 1366, 768, true, {"setVideoPlayerWindow 1 68 0,0 -> 1"}, 1},
        {"another clip", otherPath, 1366, 768, true,
         after({"closeVideoPlayer 1"}, openedAnew("1366,768", otherPath)), 2},
        {"another screen size", samePath, 1280, 720, true,
         after({"closeVideoPlayer 1"}, openedAnew("1280,720", samePath)), 2},
        {"the same clip, but the library cannot move it", samePath, 1366, 768, false,
         after({"setVideoPlayerWindow 1 68 0,0 -> 0", "closeVideoPlayer 1"}, openedAnew("1366,768", samePath)), 2},
    };
    for (const auto& c : cases) {
        // Brings back the original clip, which the last pass overwrote, and the fake's numbering,
        // so that the first player is 1 again.
        SetUp();
        createVideoLayer(processState().mask, clip, 0x40);
        detachVideoLayer(processState().mask, 0x40);
        EXPECT_EQ(processState().mask.videoWindow, 0u) << c.what;
        // Must come after the detach, which itself moves the player to window 0. Marked earlier,
        // the player would be closed there and never offered to the next window.
        if (!c.libraryMovesIt) fake::videoPlayerFake().unmovablePlayers.insert(1);
        recordedCalls().clear();
        clip = ClipPlan{c.path, c.width, c.height};
        createVideoLayer(processState().mask, clip, 0x44);
        EXPECT_EQ(calls(), c.expected) << c.what;
        EXPECT_EQ(processState().mask.videoPlayer, c.playerAfter) << c.what;
        EXPECT_EQ(processState().mask.videoWindow, 0x44u) << c.what;
        EXPECT_EQ(processState().mask.videoPath, c.path) << c.what;
    }
}

TEST_F(VideoLayer, OnlyTheWindowThatHoldsThePlayerLetsItGo) {
    // Also covers the state before any clip was shown, in which the library must not be called.
    detachVideoLayer(processState().mask, 0x40);
    EXPECT_TRUE(calls().empty()) << "no player was ever made";

    createVideoLayer(processState().mask, clip, 0x40);
    recordedCalls().clear();
    detachVideoLayer(processState().mask, 0x44);
    EXPECT_TRUE(calls().empty()) << "another window goes";
    detachVideoLayer(processState().mask, 0x40);
    // Moving the player to window 0 is how it is taken out; it stays open and loaded.
    EXPECT_EQ(calls(), Calls{"setVideoPlayerWindow 1 0 0,0 -> 1"});
    EXPECT_EQ(processState().mask.videoPlayer, 1) << "kept open for the next window";
    recordedCalls().clear();
    // videoWindow is 0 by now, so 0x40 no longer holds the player and the second call does
    // nothing.
    detachVideoLayer(processState().mask, 0x40);
    EXPECT_TRUE(calls().empty()) << "taken out once";

    // A player the library cannot take out would go with its window: it is closed.
    createVideoLayer(processState().mask, clip, 0x48);
    // Still number 1: the player was moved into 0x48, not opened anew.
    fake::videoPlayerFake().unmovablePlayers.insert(1);
    recordedCalls().clear();
    detachVideoLayer(processState().mask, 0x48);
    EXPECT_EQ(calls(), (Calls{"setVideoPlayerWindow 1 0 0,0 -> 0", "closeVideoPlayer 1"}));
    EXPECT_EQ(processState().mask.videoPlayer, 0);
}

TEST_F(VideoLayer, AfterARebuildOnlyAPlayerNoWindowTookOverIsClosed) {
    closeUnusedVideoLayer(processState().mask);
    EXPECT_TRUE(calls().empty()) << "no player: the library is not even loaded";

    createVideoLayer(processState().mask, clip, 0x40);
    recordedCalls().clear();
    closeUnusedVideoLayer(processState().mask);
    EXPECT_TRUE(calls().empty()) << "the player draws in a window";

    detachVideoLayer(processState().mask, 0x40);
    recordedCalls().clear();
    closeUnusedVideoLayer(processState().mask);
    // No clip is in the plan here, so nothing justifies keeping the player.
    EXPECT_EQ(calls(), Calls{"closeVideoPlayer 1"});
    EXPECT_EQ(processState().mask.videoPlayer, 0);
    // The path is what a later clip is compared with, so it must go with the player.
    EXPECT_EQ(processState().mask.videoPath, "");
}

// After a rebuild that left the player without a window: it waits, paused,
// only for the plan's own clip on a screen the plan does not mask now. The
// rebuild itself leaves the media session alone: the timer's ticks pause the
// waiting player and play it on once a window holds it again.
TEST_F(VideoLayer, APlayerWhoseClipLiesOnAScreenNotMaskedNowWaitsPausedAndPlaysOnWhenTakenAgain) {
    // The clip belongs to the backdrop of the primary screen. A plan that lists this screen has
    // had its chance to take the player, so a player still without a window is of no use.
    const ScreenMasks primaryWithClip{.primary = true, .backdrop = MaskLayer{.clip = true}};
    const ScreenMasks otherScreen{.backdrop = MaskLayer{.background = 0xFFu}};
    const struct {
        const char* what;
        std::optional<ClipPlan> clip;
        std::vector<ScreenMasks> screens;
        bool waits;
    } cases[] = {
        {"the clip's screen not masked", clip, {otherScreen}, true},
        {"a mode without a clip", std::nullopt, {otherScreen}, false},
        {"the clip's screen masked, but no window took the player", clip, {primaryWithClip}, false},
        {"another clip", ClipPlan{"D:\\影片\\dawn.mp4", 1366, 768}, {otherScreen}, false},
        {"the clip's screen at another size", ClipPlan{clip.path, 1280, 720}, {otherScreen}, false},
    };
    for (const auto& c : cases) {
        SetUp();
        MaskState& mask = processState().mask;
        createVideoLayer(mask, clip, 0x40);
        detachVideoLayer(mask, 0x40);
        // The plan is changed after the detach, as in a rebuild: closeUnusedVideoLayer judges the
        // player by the new plan's clip and screens.
        mask.plan.clip = c.clip;
        mask.plan.screens = c.screens;
        recordedCalls().clear();
        closeUnusedVideoLayer(mask);
        // The second call must not change the outcome: a waiting player goes on waiting, and one
        // already closed is not closed twice.
        closeUnusedVideoLayer(mask);  // as the modal opening's own rebuild ends after the next one
        // No full-screen program is reported, yet a waiting player must be paused, since it has no
        // window to draw in.
        pauseOrResumeVideo(mask, false);
        if (!c.waits) {
            EXPECT_EQ(calls(), Calls{"closeVideoPlayer 1"}) << c.what;
            EXPECT_EQ(mask.videoPlayer, 0) << c.what;
            continue;
        }
        EXPECT_EQ(calls(), Calls{"pauseVideo 1"}) << c.what << ": the timer pauses it, not the rebuild";
        EXPECT_EQ(mask.videoPlayer, 1) << c.what;

        recordedCalls().clear();
        createVideoLayer(mask, clip, 0x44);
        pauseOrResumeVideo(mask, false);
        // The move alone does not start the clip; the tick after it does.
        EXPECT_EQ(calls(), (Calls{"setVideoPlayerWindow 1 68 0,0 -> 1", "playVideo 1"})) << c.what;
        EXPECT_EQ(mask.videoWindow, 0x44u) << c.what;

        // Taken on by the next window of an ordinary rebuild, it is not played again.
        detachVideoLayer(mask, 0x44);
        recordedCalls().clear();
        createVideoLayer(mask, clip, 0x48);
        // No tick has run since the player lost window 0x44, so it was never paused and the record
        // holds the move alone.
        EXPECT_EQ(calls(), Calls{"setVideoPlayerWindow 1 72 0,0 -> 1"}) << c.what;
    }
}

TEST_F(VideoLayer, ClosingAWaitingPlayerLeavesTheNextOnePlaying) {
    MaskState& mask = processState().mask;
    createVideoLayer(mask, clip, 0x40);
    detachVideoLayer(mask, 0x40);
    // The plan names the clip but no screen that shows it, so the player is kept waiting; the
    // assertion below makes sure of that.
    mask.plan.clip = clip;
    closeUnusedVideoLayer(mask);
    ASSERT_EQ(mask.videoPlayer, 1) << "waits";
    // Closing has to end the waiting as well. If that were carried over, the tick below would
    // pause player 2 although it has a window.
    closeVideoLayer(mask);

    // The player the next window opens plays from its opening, and ticks play it.
    recordedCalls().clear();
    createVideoLayer(mask, clip, 0x44);
    pauseOrResumeVideo(mask, false);
    // The last call counts here; the calls that opened player 2 come before it.
    EXPECT_EQ(calls().back(), "playVideo 2");
}

TEST_F(VideoLayer, TimerTicksPauseBehindFullScreenAndPlayOtherwise) {
    pauseOrResumeVideo(processState().mask, true);
    pauseOrResumeVideo(processState().mask, false);
    EXPECT_TRUE(calls().empty()) << "no player was ever made";

    createVideoLayer(processState().mask, clip, 0x40);
    recordedCalls().clear();
    // Each tick sends its call again even if nothing has changed: five ticks, five calls. No
    // memory of the last state is kept that could drift from the player's real one.
    for (bool fullScreen : {true, true, false, false, true}) pauseOrResumeVideo(processState().mask, fullScreen);
    EXPECT_EQ(calls(), (Calls{"pauseVideo 1", "pauseVideo 1", "playVideo 1", "playVideo 1", "pauseVideo 1"}));
}

TEST_F(VideoLayer, ClosingLeavesNoPlayerForTheTimer) {
    createVideoLayer(processState().mask, clip, 0x40);
    recordedCalls().clear();
    closeVideoLayer(processState().mask);
    // Between the two closes, a tick finds videoPlayer at 0 and must not touch the library.
    pauseOrResumeVideo(processState().mask, false);
    closeVideoLayer(processState().mask);
    EXPECT_EQ(calls(), Calls{"closeVideoPlayer 1"}) << "closed once";
    EXPECT_EQ(processState().mask.videoPlayer, 0);
    EXPECT_EQ(processState().mask.videoWindow, 0u);

    // The next window opens a player of its own.
    recordedCalls().clear();
    createVideoLayer(processState().mask, clip, 0x44);
    // Being first in the record, the creation shows that no move or close of the old player was
    // tried before it.
    EXPECT_EQ(calls().front(), "createVideoPlayer 68 0,0,1366,768 -> 2");
}

}  // namespace
}  // namespace duskpane
