#include "mask/video_layer.h"

#include <algorithm>
#include <optional>

#include "platform/developer_trace.h"
#include "platform/video_player.h"

namespace duskpane {

namespace {

// A player keeps the size it was made with: under Wine a video window that
// changed size showed no new frame.
bool playsClip(const MaskState& effect, const ClipPlan& clip) {
    return effect.videoPlayer != 0 && effect.videoPath == clip.path && effect.videoWidth == clip.width &&
           effect.videoHeight == clip.height;
}

unsigned long long traced(WindowId window) { return static_cast<unsigned long long>(window); }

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
    platform::TraceSteps steps;
    if (playsClip(effect, clip) && platform::setVideoPlayerWindow(effect.videoPlayer, window, 0, 0)) {
        steps.mark("moved");
        effect.videoWindow = window;
        // The next tick of the periodic check plays it on (see closeUnusedVideoLayer).
        platform::trace("clip: player %d taken into %#llx%s: %s", effect.videoPlayer, traced(window),
                        effect.videoParked ? " from its wait" : "", steps.text().c_str());
        effect.videoParked = false;
        return;
    }
    closeVideoLayer(effect);
    effect.videoPlayer = platform::createVideoPlayer(window, 0, 0, clip.width, clip.height);
    platform::trace("clip: player %d opened in %#llx", effect.videoPlayer, traced(window));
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
    platform::TraceSteps steps;
    // Left in the window, its picture would go with it: closed now, and the
    // next window opens a player of its own.
    const bool out = platform::setVideoPlayerWindow(effect.videoPlayer, 0, 0, 0);
    steps.mark("out");
    platform::trace("clip: player %d out of %#llx%s: %s", effect.videoPlayer, traced(window),
                    out ? "" : ", refused and closed", steps.text().c_str());
    if (!out) closeVideoLayer(effect);
}

void closeVideoLayer(MaskState& effect) {
    // Never made, or closed already: nothing to load the library for.
    if (effect.videoPlayer == 0) return;
    platform::trace("clip: player %d closed", effect.videoPlayer);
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
    //
    // The periodic check pauses it at its next tick, and plays it on at the
    // first tick after its return; the rebuild leaves the media session
    // alone. Under Wine through qemu-user a pause or a play waited up to 3 s
    // for the session's own thread, and inside the rebuild that wait held up
    // the next change of the window in front; a round trip within a tick now
    // costs the session nothing.
    if (clip && !clipScreenMasked && playsClip(mask, *clip)) {
        platform::trace("clip: player %d waits for its screen", mask.videoPlayer);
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
