#pragma once
// State of the fake video player: the players handed out, and which refuse a move.
#include <cstdint>
#include <set>

namespace duskpane::fake {

struct VideoPlayerFake {
    std::int32_t lastPlayer = 0;              // createVideoPlayer hands out 1, 2, ...
    std::set<std::int32_t> unmovablePlayers;  // setVideoPlayerWindow answers false for these
};

VideoPlayerFake& videoPlayerFake();
void resetVideoPlayerFake();

}  // namespace duskpane::fake
