#pragma once
// The decisions of the video player, kept apart from Media Foundation so that
// they build and are tested without Windows.
#include <cstdint>

namespace duskpane::player {

// What the media player is to be told after a request or an event.
enum class MediaCommand {
    None,
    Play,
    Pause,
    Restart,  // back to the first frame, then play
};

// Whether the user wants the video running, whether a file is ready to play
// and whether it has reached its end. The caller repeats play and pause once a
// second, so a request that changes nothing must ask for nothing.
class PlaybackState {
public:
    // A new file is being opened: opening starts playback once it is ready.
    void opening();
    MediaCommand requestPlay();
    MediaCommand requestPause();
    MediaCommand itemReady();
    MediaCommand playbackEnded();
    void setLooping(bool looping) { looping_ = looping; }
    bool looping() const { return looping_; }

private:
    bool wantPlaying_ = true;
    bool ready_ = false;
    bool ended_ = false;
    bool looping_ = true;
};

// Configuration item 119: "1" loops the video at its end (the default), "0"
// holds its last frame. Returns whether the item and value were understood;
// anything else is accepted by the caller and changes nothing.
constexpr std::int32_t loopConfigItem = 119;
bool applyConfig(PlaybackState& state, std::int32_t item, const char* value);

// The volume argument runs from 0 (muted) to 100 (full); out-of-range values
// are held at the nearer end.
struct VolumeSetting {
    bool muted;
    float level;  // 0.0 to 1.0
};
VolumeSetting volumeSetting(std::int32_t volume);

}  // namespace duskpane::player
