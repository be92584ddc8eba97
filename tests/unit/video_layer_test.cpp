#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/process_state.h"
#include "mask/video_layer.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/mask_fake.h"

namespace duskpane {
namespace {

using fake::platformFake;
using Calls = std::vector<std::string>;

class VideoLayer : public testing::Test {
protected:
    void SetUp() override {
        fake::resetPlatformFake();
        fake::resetMaskFake();
        releaseProcessState();
        ProcessState& state = processState();
        state.settings.backgroundImage = "D:\\影片\\dusk.mp4";
        state.effect.screenWidth = 1366;
        state.effect.screenHeight = 768;
        state.effect.maskRect = MaskRect{0, 0, 1366, 728};
    }
    void TearDown() override {
        fake::resetMaskFake();
        releaseProcessState();
    }
    const Calls& calls() const { return platformFake().calls; }
};

TEST_F(VideoLayer, CreatesAMutedPlayerOverTheWholeScreenAndOpensThePath) {
    createVideoLayer(0x40);
    EXPECT_EQ(calls(), (Calls{"createVideoPlayer 64 0,0,1366,768 -> 1", "setVideoPlayerVolume 1 0",
                              "setVideoPlayerConfig 1 119 1", "openVideo 1 D:\\影片\\dusk.mp4"}));
    EXPECT_EQ(processState().effect.videoPlayer, 1);

    createVideoLayer(0x44);
    EXPECT_EQ(processState().effect.videoPlayer, 2) << "every new layer replaces the handle";
}

TEST_F(VideoLayer, TimerTicksPauseBehindFullScreenAndPlayOtherwise) {
    pauseOrResumeVideo(true);
    pauseOrResumeVideo(false);
    EXPECT_TRUE(calls().empty()) << "no player was ever made";

    createVideoLayer(0x40);
    platformFake().calls.clear();
    for (bool fullScreen : {true, true, false, false, true}) pauseOrResumeVideo(fullScreen);
    EXPECT_EQ(calls(), (Calls{"pauseVideo 1", "pauseVideo 1", "playVideo 1", "playVideo 1", "pauseVideo 1"}));
}

TEST_F(VideoLayer, ClosingLeavesNoPlayerForTheTimer) {
    createVideoLayer(0x40);
    platformFake().calls.clear();
    closeVideoLayer();
    pauseOrResumeVideo(false);
    EXPECT_EQ(calls(), Calls{"closeVideoPlayer 1"});
    EXPECT_EQ(processState().effect.videoPlayer, 0);
}

}  // namespace
}  // namespace duskpane
