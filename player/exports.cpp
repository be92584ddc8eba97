// The functions APlayerCaller.dll exports. Players are known to callers by
// handles from a counter, never by addresses: a handle that is 0, unknown or
// already closed finds nothing and the call does nothing.
//
// - A player draws into a child window of its own placed at (left, top) with
//   the given size in the caller's window; the video covers that area, cut
//   equally on two sides where its shape differs, and the area is black
//   wherever no frame is shown (before the first one, for a file that cannot
//   be played, after closing).
// - Opening a file starts playing it as soon as it is ready; it loops at its
//   end. Configuration item 119 is that loop: "1" loops (also the default),
//   "0" stops at the last frame; other items and values change nothing.
// - Volume runs from 0 (muted) to 100.
// - Play while playing and pause while paused do nothing. Close stops playback
//   and releases the player and its window; the handle is never given out again.
// - SetWindow moves the player's window into another of the caller's windows
//   at (left, top), keeping its size, its file and where playback stands: a
//   caller that rebuilds its windows keeps one player, and with it the media
//   pipeline, instead of making a new one for each window. Window 0 takes the
//   player's window out of the caller's, so that the caller's window may be
//   destroyed without it; the player plays on and can be moved into a window
//   again later. The size stays as Create gave it: under Wine 10 a video
//   window that changed size showed no new frame afterwards, so a caller that
//   needs another size makes another player.
// - Results: Create gives the handle, or 0 when nothing can play in the window
//   (no window, an empty area, a system without MFPlay such as Vista); the
//   others give 1 when carried out and 0 for a handle that is 0, unknown or
//   closed (SetConfigA also for an item or value it ignores, OpenA also when
//   the file could not even start opening; SetWindow also for a window that
//   is no window, or a player whose own window went with a caller's window
//   destroyed before it was taken out). A bad handle never does harm.
// - Every call comes from the thread that owns the window; the player's
//   notifications arrive through that thread's message loop.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "player/aplayer_api.h"
#include "player/video_player.h"
#include "player/video_surface.h"

using duskpane::player::VideoPlayer;

namespace {

std::map<std::int32_t, std::unique_ptr<VideoPlayer>>& players() {
    // Never destroyed: players still open when the process ends are left to
    // the system, as releasing Media Foundation objects under the loader lock
    // can deadlock.
    static auto* table = new std::map<std::int32_t, std::unique_ptr<VideoPlayer>>();
    return *table;
}

VideoPlayer* findPlayer(std::int32_t handle) {
    const auto found = players().find(handle);
    return found == players().end() ? nullptr : found->second.get();
}

std::int32_t nextHandle() {
    static std::int32_t last = 0;
    last = last == INT32_MAX ? 1 : last + 1;
    return last;
}

}  // namespace

extern "C" {

std::int32_t APLAYER_CALL APlayer_Create(std::int32_t window, std::int32_t left, std::int32_t top, std::int32_t width,
                                         std::int32_t height, APlayerCallbackA, APlayerCallbackB, APlayerCallbackC,
                                         std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    const RECT area{left, top, left + width, top + height};
    std::unique_ptr<VideoPlayer> player =
        VideoPlayer::create(reinterpret_cast<HWND>(static_cast<std::intptr_t>(window)), area);
    if (!player) return 0;
    const std::int32_t handle = nextHandle();
    players()[handle] = std::move(player);
    return handle;
}

std::int32_t APLAYER_CALL APlayer_SetVolume(std::int32_t handle, std::int32_t volume) {
    VideoPlayer* player = findPlayer(handle);
    if (!player) return 0;
    player->setVolume(volume);
    return 1;
}

std::int32_t APLAYER_CALL APlayer_SetConfigA(std::int32_t handle, std::int32_t item, const char* value) {
    VideoPlayer* player = findPlayer(handle);
    return player && player->setConfig(item, value) ? 1 : 0;
}

std::int32_t APLAYER_CALL APlayer_OpenA(std::int32_t handle, const char* path) {
    VideoPlayer* player = findPlayer(handle);
    return player && player->open(path) ? 1 : 0;
}

std::int32_t APLAYER_CALL APlayer_Play(std::int32_t handle) {
    VideoPlayer* player = findPlayer(handle);
    if (!player) return 0;
    player->play();
    return 1;
}

std::int32_t APLAYER_CALL APlayer_Pause(std::int32_t handle) {
    VideoPlayer* player = findPlayer(handle);
    if (!player) return 0;
    player->pause();
    return 1;
}

std::int32_t APLAYER_CALL APlayer_Close(std::int32_t handle) {
    const auto found = players().find(handle);
    if (found == players().end()) return 0;
    // Out of the table first, so that nothing the closing sets off can find
    // a player half torn down.
    const std::unique_ptr<VideoPlayer> closing = std::move(found->second);
    players().erase(found);
    return 1;
}

std::int32_t APLAYER_CALL APlayer_SetWindow(std::int32_t handle, std::int32_t window, std::int32_t left,
                                            std::int32_t top) {
    VideoPlayer* player = findPlayer(handle);
    return player && player->moveTo(reinterpret_cast<HWND>(static_cast<std::intptr_t>(window)), POINT{left, top})
               ? 1
               : 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // Unloaded by FreeLibrary rather than at process end.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) duskpane::player::unregisterSurfaceClass();
    return TRUE;
}

}  // extern "C"

// Both sides declare the functions from one header; these keep the two in step.
static_assert(std::is_same_v<decltype(&APlayer_Create), APlayerCreateFunction>);
static_assert(std::is_same_v<decltype(&APlayer_SetVolume), APlayerSetVolumeFunction>);
static_assert(std::is_same_v<decltype(&APlayer_SetConfigA), APlayerSetConfigFunction>);
static_assert(std::is_same_v<decltype(&APlayer_OpenA), APlayerOpenFunction>);
static_assert(std::is_same_v<decltype(&APlayer_Play), APlayerControlFunction>);
static_assert(std::is_same_v<decltype(&APlayer_Pause), APlayerControlFunction>);
static_assert(std::is_same_v<decltype(&APlayer_Close), APlayerControlFunction>);
static_assert(std::is_same_v<decltype(&APlayer_SetWindow), APlayerSetWindowFunction>);
