/*
 * Turns play and pause requests and player events into the one command the media player needs
 * next, and checks the loop and volume arguments. A request made before the file is ready is only
 * remembered, and itemReady() acts on it.
 */
#include "player/playback_rules.h"

#include <algorithm>
#include <cstring>

namespace duskpane::player {

void PlaybackState::opening() {
    wantPlaying_ = true;
    ready_ = false;
    ended_ = false;
}

MediaCommand PlaybackState::requestPlay() {
    if (wantPlaying_) return MediaCommand::None;
    wantPlaying_ = true;
    if (!ready_) return MediaCommand::None;
    if (ended_) {
        ended_ = false;
        return MediaCommand::Restart;
    }
    return MediaCommand::Play;
}

MediaCommand PlaybackState::requestPause() {
    if (!wantPlaying_) return MediaCommand::None;
    wantPlaying_ = false;
    // A video stopped at its end has nothing left to pause.
    return ready_ && !ended_ ? MediaCommand::Pause : MediaCommand::None;
}

MediaCommand PlaybackState::itemReady() {
    ready_ = true;
    ended_ = false;
    return wantPlaying_ ? MediaCommand::Play : MediaCommand::None;
}

MediaCommand PlaybackState::playbackEnded() {
    if (!ready_) return MediaCommand::None;
    // ended_ stays false on a loop, so a later requestPause() still gives Pause. Otherwise it is
    // set, and the next requestPlay() after a pause gives Restart.
    if (looping_ && wantPlaying_) return MediaCommand::Restart;
    ended_ = true;
    return MediaCommand::None;
}

bool applyConfig(PlaybackState& state, std::int32_t item, const char* value) {
    if (item != loopConfigItem || value == nullptr) return false;
    if (std::strcmp(value, "1") == 0) {
        state.setLooping(true);
        return true;
    }
    if (std::strcmp(value, "0") == 0) {
        state.setLooping(false);
        return true;
    }
    return false;
}

VolumeSetting volumeSetting(std::int32_t volume) {
    // Clamping comes first, so 150 gives level 1.0 and -5 gives 0.0, muted.
    const std::int32_t held = std::clamp<std::int32_t>(volume, 0, 100);
    return {held == 0, static_cast<float>(held) / 100.0f};
}

}  // namespace duskpane::player
