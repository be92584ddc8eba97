#pragma once
// One player: an MFPlay media player drawing into a child window of the
// caller's window, looping its file, muted on request. Every call, and every
// notification, runs on the thread that created it.
#include <windows.h>
#include <mfplay.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>

#include "player/media_foundation.h"
#include "player/playback_rules.h"
#include "player/player_events.h"
#include "player/video_surface.h"

namespace duskpane::player {

class VideoPlayer {
public:
    // nullptr when the window is no window, the area is empty or the system
    // has no MFPlay (Vista).
    static std::unique_ptr<VideoPlayer> create(HWND window, const RECT& area);
    // Stops playback and releases the media player and the child window.
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    void setVolume(std::int32_t volume);
    bool setConfig(std::int32_t item, const char* value);
    // Starts opening the file; it plays once MFPlay has it ready.
    bool open(const char* path);
    void play();
    void pause();
    // Moves the picture into `window` with its top-left corner at `at`, or
    // out of every window when `window` is null; its size, the file and the
    // playback go on. False when the picture cannot be moved: a window that
    // is no window, or a picture already destroyed with the window it was in.
    bool moveTo(HWND window, POINT at);

    void onEvent(const MFP_EVENT_HEADER& event);

private:
    VideoPlayer(const MediaFoundationApi& api, HWND window, const RECT& area);
    bool ready() const { return player_ != nullptr; }
    bool isCurrent(IMFPMediaItem* item) const;
    void onItemSet();
    void carryOut(MediaCommand command);
    void applyVolume();
    void fitVideo();
    bool paintVideo();
    void startMediaPlayer();
    void releaseMediaPlayer();

    const MediaFoundationApi& api_;
    HWND parent_;  // HWND_MESSAGE while the picture is out of every window
    RECT area_;
    ComApartment apartment_;
    MediaFoundationStartup platform_;
    std::unique_ptr<VideoSurface> surface_;
    Microsoft::WRL::ComPtr<PlayerEvents> events_;
    Microsoft::WRL::ComPtr<IMFPMediaPlayer> player_;
    PlaybackState state_;
    VolumeSetting volume_{false, 1.0f};
    // Tells the item of the latest open from those of earlier ones, whose
    // notifications may still be on their way.
    DWORD_PTR openCount_ = 0;
    bool itemSet_ = false;
};

}  // namespace duskpane::player
