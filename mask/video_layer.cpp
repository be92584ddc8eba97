#include "mask/video_layer.h"

#include <algorithm>
#include <optional>

#include "platform/video_player.h"

namespace duskpane {

namespace {

// A player keeps the size it was made with: under Wine a video window that
// changed size showed no new frame.
bool playsClip(const MaskState& effect, const ClipPlan& clip) {
    return effect.videoPlayer != 0 && effect.videoPath == clip.path && effect.videoWidth == clip.width &&
           effect.videoHeight == clip.height;
}

}  // namespace

void createVideoLayer(MaskState& effect, const ClipPlan& clip, WindowId window) {
    // The surface is the clip's: the whole primary screen from the window's
    // corner; the mask rectangle may be smaller, and the window clips the rest.
    //
    // One player for every window of a clip: Wine 10's media session keeps
    // its threads and memory after its player is shut down, and a player per
    // window left a pipeline behind at each reload until Wine could start no
    // more threads. The player taken out of the last window moves into this
    // one when it plays the same file at the same size.
    if (playsClip(effect, clip) && platform::setVideoPlayerWindow(effect.videoPlayer, window, 0, 0)) {
        effect.videoWindow = window;
        if (effect.videoParked) {
            effect.videoParked = false;
            platform::playVideo(effect.videoPlayer);
        }
        return;
    }
    closeVideoLayer(effect);
    effect.videoPlayer = platform::createVideoPlayer(window, 0, 0, clip.width, clip.height);
    effect.videoPath = clip.path;
    effect.videoWidth = clip.width;
    effect.videoHeight = clip.height;
    effect.videoWindow = window;
    platform::setVideoPlayerVolume(effect.videoPlayer, 0);
    platform::setVideoPlayerConfig(effect.videoPlayer, 119, "1");
    // The plan made the path absolute. Opening starts it.
    platform::openVideo(effect.videoPlayer, clip.path);
}

void detachVideoLayer(MaskState& effect, WindowId window) {
    if (effect.videoPlayer == 0 || effect.videoWindow != window) return;
    effect.videoWindow = 0;
    // Left in the window, its picture would go with it: closed now, and the
    // next window opens a player of its own.
    if (!platform::setVideoPlayerWindow(effect.videoPlayer, 0, 0, 0)) closeVideoLayer(effect);
}

void closeVideoLayer(MaskState& effect) {
    // Never made, or closed already: nothing to load the library for.
    if (effect.videoPlayer == 0) return;
    platform::closeVideoPlayer(effect.videoPlayer);
    // The timer's play and pause would otherwise go to a player that is gone.
    effect.videoPlayer = 0;
    effect.videoPath.clear();
    effect.videoWidth = 0;
    effect.videoHeight = 0;
    effect.videoWindow = 0;
    effect.videoParked = false;
}

void closeUnusedVideoLayer(MaskState& mask) {
    if (mask.videoWindow != 0) return;
    const std::optional<ClipPlan>& clip = mask.plan.clip;
    const bool clipScreenMasked = std::any_of(mask.plan.screens.begin(), mask.plan.screens.end(),
                                              [](const ScreenMasks& screen) {
                                                  return screen.backdrop.clip || (screen.overlay && screen.overlay->clip);
                                              });
    // The screen in front is another than the clip's: the player waits for
    // the clip's screen to be masked again, as a new one would start from
    // black there, and under Wine 10 each one closed leaves its media
    // pipeline behind.
    if (clip && !clipScreenMasked && playsClip(mask, *clip)) {
        if (!mask.videoParked) platform::pauseVideo(mask.videoPlayer);
        mask.videoParked = true;
        return;
    }
    closeVideoLayer(mask);
}

void pauseOrResumeVideo(const MaskState& mask, bool fullScreenInFront) {
    const std::int32_t player = mask.videoPlayer;
    if (player == 0) return;
    if (fullScreenInFront || mask.videoParked) {
        platform::pauseVideo(player);
    } else {
        platform::playVideo(player);
    }
}

}  // namespace duskpane
