#include <windows.h>

#include "platform/optional_library.h"
#include "platform/video_player.h"
#include "player/aplayer_api.h"

namespace duskpane::platform {

namespace {

constexpr const char* playerLibrary = "APlayerCaller.dll";

template <typename FunctionPointer>
FunctionPointer playerFunction(const char* name) {
    return requireFunctionAs<FunctionPointer>(playerLibrary, name, LibrarySource::ProgramThenSearchPath);
}

// The library may report through these; a background video has nothing to answer.
void APLAYER_CALL ignoreNotificationA(std::int32_t, std::int32_t, std::int32_t) {}
void APLAYER_CALL ignoreNotificationB(std::int32_t, std::int32_t) {}
void APLAYER_CALL ignoreNotificationC() {}

}  // namespace

std::int32_t createVideoPlayer(WindowId window, std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height) {
    static const auto create = playerFunction<APlayerCreateFunction>("APlayer_Create");
    return create(static_cast<std::int32_t>(window), left, top, width, height, ignoreNotificationA,
                  ignoreNotificationB, ignoreNotificationC, 0, 0, 0, 0, 0);
}

void setVideoPlayerVolume(std::int32_t player, std::int32_t volume) {
    static const auto setVolume = playerFunction<APlayerSetVolumeFunction>("APlayer_SetVolume");
    setVolume(player, volume);
}

void setVideoPlayerConfig(std::int32_t player, std::int32_t item, const std::string& value) {
    static const auto setConfig = playerFunction<APlayerSetConfigFunction>("APlayer_SetConfigA");
    setConfig(player, item, value.c_str());
}

void openVideo(std::int32_t player, const std::string& path) {
    static const auto open = playerFunction<APlayerOpenFunction>("APlayer_OpenA");
    open(player, path.c_str());
}

void playVideo(std::int32_t player) {
    static const auto play = playerFunction<APlayerControlFunction>("APlayer_Play");
    play(player);
}

void pauseVideo(std::int32_t player) {
    static const auto pause = playerFunction<APlayerControlFunction>("APlayer_Pause");
    pause(player);
}

void closeVideoPlayer(std::int32_t player) {
    static const auto close = playerFunction<APlayerControlFunction>("APlayer_Close");
    close(player);
}

bool setVideoPlayerWindow(std::int32_t player, WindowId window, std::int32_t left, std::int32_t top) {
    static const auto setWindow = playerFunction<APlayerSetWindowFunction>("APlayer_SetWindow");
    return setWindow(player, static_cast<std::int32_t>(window), left, top) != 0;
}

}  // namespace duskpane::platform
