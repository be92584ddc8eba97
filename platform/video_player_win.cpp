/*
 * Forwards each player operation to the function of APlayerCaller.dll that carries it out: the
 * accessor in optional gives the function, and the second pair of parentheses calls it. The handle
 * that createVideoPlayer returns is what the other functions take, and nothing here stores it, so
 * the caller has to keep it until closeVideoPlayer. Only createVideoPlayer and
 * setVideoPlayerWindow pass the library's result on; the others drop it.
 */
#include <windows.h>

#include "platform/optional_functions.h"
#include "platform/video_player.h"
#include "player/aplayer_api.h"

namespace duskpane::platform {

namespace {

// The library may report through these; a background video has nothing to answer.
void APLAYER_CALL ignoreNotificationA(std::int32_t, std::int32_t, std::int32_t) {}
void APLAYER_CALL ignoreNotificationB(std::int32_t, std::int32_t) {}
void APLAYER_CALL ignoreNotificationC() {}

}  // namespace

std::int32_t createVideoPlayer(WindowId window, std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height) {
    // A window handle has only 32 significant bits, so this narrowing loses nothing; the library
    // widens the value back to pointer size.
    return optional::APlayer_Create()(static_cast<std::int32_t>(window), left, top, width, height, ignoreNotificationA,
                                      ignoreNotificationB, ignoreNotificationC, 0, 0, 0, 0, 0);
}

void setVideoPlayerVolume(std::int32_t player, std::int32_t volume) { optional::APlayer_SetVolume()(player, volume); }

void setVideoPlayerConfig(std::int32_t player, std::int32_t item, const std::string& value) {
    optional::APlayer_SetConfigA()(player, item, value.c_str());
}

void openVideo(std::int32_t player, const std::string& path) { optional::APlayer_OpenA()(player, path.c_str()); }

void playVideo(std::int32_t player) { optional::APlayer_Play()(player); }

void pauseVideo(std::int32_t player) { optional::APlayer_Pause()(player); }

void closeVideoPlayer(std::int32_t player) { optional::APlayer_Close()(player); }

bool setVideoPlayerWindow(std::int32_t player, WindowId window, std::int32_t left, std::int32_t top) {
    return optional::APlayer_SetWindow()(player, static_cast<std::int32_t>(window), left, top) != 0;
}

}  // namespace duskpane::platform
