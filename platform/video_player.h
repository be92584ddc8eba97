#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

// APlayerCaller.dll, the video-player library, loaded by name from the
// program's folder or the search path. Each function is resolved at its first
// call; a missing library or function ends the program with a message naming both.
// Players are the library's 32-bit handles.

// A player drawing into `window` at (left, top) with the given size.
std::int32_t createVideoPlayer(WindowId window, std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height);
void setVideoPlayerVolume(std::int32_t player, std::int32_t volume);
void setVideoPlayerConfig(std::int32_t player, std::int32_t item, const std::string& value);
void openVideo(std::int32_t player, const std::string& path);
void playVideo(std::int32_t player);
void pauseVideo(std::int32_t player);
void closeVideoPlayer(std::int32_t player);
// Moves the player's picture into `window` at (left, top), its size, file and
// playback going on; window 0 takes it out of every window so that the window
// it was in may be destroyed. False when the library could not move it.
bool setVideoPlayerWindow(std::int32_t player, WindowId window, std::int32_t left, std::int32_t top);

}  // namespace duskpane::platform
