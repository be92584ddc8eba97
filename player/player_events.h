#pragma once
// Receives MFPlay's notifications on the thread that made the player (MFPlay
// posts them through a window of its own) and hands them to the player.
#include <windows.h>
#include <mfplay.h>

namespace duskpane::player {

class VideoPlayer;

class PlayerEvents final : public IMFPMediaPlayerCallback {
public:
    explicit PlayerEvents(VideoPlayer* owner) : owner_(owner) {}

    // MFPlay holds its own reference and may still deliver events it queued
    // before the player was closed; after this they are dropped.
    void detach() { owner_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    void STDMETHODCALLTYPE OnMediaPlayerEvent(MFP_EVENT_HEADER* event) override;

private:
    ~PlayerEvents() = default;

    LONG references_ = 1;
    VideoPlayer* owner_;
};

}  // namespace duskpane::player
