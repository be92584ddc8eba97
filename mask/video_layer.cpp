#include "mask/video_layer.h"

#include "app/process_state.h"
#include "platform/video_player.h"

namespace duskpane {

void createVideoLayer(WindowId window) {
    ProcessState& state = processState();
    EffectState& effect = state.effect;
    // The surface is the whole primary screen from the window's corner; the
    // mask rectangle may be smaller, and the window clips the rest.
    effect.videoPlayer = platform::createVideoPlayer(window, 0, 0, effect.screenWidth, effect.screenHeight);
    platform::setVideoPlayerVolume(effect.videoPlayer, 0);
    platform::setVideoPlayerConfig(effect.videoPlayer, 119, "1");
    // The path was made absolute before the window was opened. Opening starts it.
    platform::openVideo(effect.videoPlayer, state.settings.backgroundImage);
}

void closeVideoLayer() {
    EffectState& effect = processState().effect;
    platform::closeVideoPlayer(effect.videoPlayer);
    // The timer's play and pause would otherwise go to a player that is gone.
    effect.videoPlayer = 0;
}

void pauseOrResumeVideo(bool fullScreenInFront) {
    const std::int32_t player = processState().effect.videoPlayer;
    if (player == 0) return;
    if (fullScreenInFront) {
        platform::pauseVideo(player);
    } else {
        platform::playVideo(player);
    }
}

}  // namespace duskpane
