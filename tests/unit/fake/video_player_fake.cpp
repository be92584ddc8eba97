/*
 * Records the video player calls and hands out player numbers without opening or playing anything.
 * Two calls give results a test can rely on: creation counts upwards from the last player, and a
 * change of window fails for the players the test has listed as unmovable. The number from
 * creation is what ties the later entries to their player.
 */
#include "tests/unit/fake/video_player_fake.h"

#include <string>

#include "platform/video_player.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/mask_window_fake.h"

namespace duskpane::fake {

VideoPlayerFake& videoPlayerFake() { return lastingState<VideoPlayerFake>(); }
void resetVideoPlayerFake() { videoPlayerFake() = VideoPlayerFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::videoPlayerFake;
using fake::record;
using fake::windowLabel;

std::int32_t createVideoPlayer(WindowId window, std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height) {
    // Incremented before use, so the first player after a reset is 1 and 0 is not handed out.
    const std::int32_t player = ++videoPlayerFake().lastPlayer;
    record("createVideoPlayer " + windowLabel(window) + " " + std::to_string(left) + "," + std::to_string(top) + "," +
           std::to_string(width) + "," + std::to_string(height) + " -> " + std::to_string(player));
    return player;
}

void setVideoPlayerVolume(std::int32_t player, std::int32_t volume) {
    record("setVideoPlayerVolume " + std::to_string(player) + " " + std::to_string(volume));
}

void setVideoPlayerConfig(std::int32_t player, std::int32_t item, const std::string& value) {
    record("setVideoPlayerConfig " + std::to_string(player) + " " + std::to_string(item) + " " + value);
}

void openVideo(std::int32_t player, const std::string& path) {
    record("openVideo " + std::to_string(player) + " " + path);
}

void playVideo(std::int32_t player) { record("playVideo " + std::to_string(player)); }
void pauseVideo(std::int32_t player) { record("pauseVideo " + std::to_string(player)); }
void closeVideoPlayer(std::int32_t player) { record("closeVideoPlayer " + std::to_string(player)); }

bool setVideoPlayerWindow(std::int32_t player, WindowId window, std::int32_t left, std::int32_t top) {
    // Worked out before recording, so that the entry can end in the answer: "-> 1" for a move, "->
    // 0" for a refusal. A refusal is recorded too.
    const bool moved = videoPlayerFake().unmovablePlayers.count(player) == 0;
    record("setVideoPlayerWindow " + std::to_string(player) + " " + windowLabel(window) + " " + std::to_string(left) +
           "," + std::to_string(top) + " -> " + (moved ? "1" : "0"));
    return moved;
}

}  // namespace duskpane::platform
