#include "player/video_player.h"

#include <string>

#include "player/video_fit.h"

namespace duskpane::player {

namespace {

// MFP_POSITIONTYPE_100NS, the only position type MFPlay knows, is the zero GUID.
const GUID positionIn100ns{};

std::wstring widePath(const char* path) {
    // The caller's texts are in the system's ANSI code page.
    const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (length <= 1) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    // The source resolver takes a URL or an absolute path.
    const DWORD fullLength = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (fullLength == 0) return wide;
    std::wstring full(fullLength, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), fullLength, full.data(), nullptr);
    if (written == 0 || written >= fullLength) return wide;
    full.resize(written);
    return full;
}

IMFPMediaItem* eventItem(const MFP_EVENT_HEADER& event) {
    // The events the player acts on carry their item right after the header.
    switch (event.eEventType) {
        case MFP_EVENT_TYPE_MEDIAITEM_CREATED:
            return reinterpret_cast<const MFP_MEDIAITEM_CREATED_EVENT&>(event).pMediaItem;
        case MFP_EVENT_TYPE_MEDIAITEM_SET:
            return reinterpret_cast<const MFP_MEDIAITEM_SET_EVENT&>(event).pMediaItem;
        case MFP_EVENT_TYPE_PLAY:
            return reinterpret_cast<const MFP_PLAY_EVENT&>(event).pMediaItem;
        case MFP_EVENT_TYPE_PLAYBACK_ENDED:
            return reinterpret_cast<const MFP_PLAYBACK_ENDED_EVENT&>(event).pMediaItem;
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<VideoPlayer> VideoPlayer::create(HWND window, const RECT& area) {
    const MediaFoundationApi* api = mediaFoundation();
    if (api == nullptr || !IsWindow(window) || area.right <= area.left || area.bottom <= area.top) return nullptr;
    std::unique_ptr<VideoPlayer> player(new VideoPlayer(*api, window, area));
    if (!player->ready()) return nullptr;
    return player;
}

VideoPlayer::VideoPlayer(const MediaFoundationApi& api, HWND window, const RECT& area)
    : api_(api), parent_(window), area_(area), platform_(api) {
    if (platform_.started()) startMediaPlayer();
}

VideoPlayer::~VideoPlayer() { releaseMediaPlayer(); }

void VideoPlayer::startMediaPlayer() {
    surface_ = std::make_unique<VideoSurface>(parent_, area_, [this] { return paintVideo(); });
    if (surface_->window() == nullptr) return;
    events_.Attach(new PlayerEvents(this));
    // Without a free-threaded callback MFPlay posts its notifications to this
    // thread, which the caller's message loop then delivers.
    if (FAILED(api_.createMediaPlayer(nullptr, FALSE, MFP_OPTION_NONE, events_.Get(), surface_->window(),
                                      player_.GetAddressOf()))) {
        player_.Reset();
    }
}

void VideoPlayer::releaseMediaPlayer() {
    if (events_) events_->detach();
    events_.Reset();
    if (player_) {
        if (itemSet_) {
            player_->Stop();
            player_->ClearMediaItem();
            itemSet_ = false;
        }
        player_->Shutdown();
        player_.Reset();
    }
    // The window goes out of sight with the player: under Wine the last frame
    // stayed on screen over anything painted into a window the video had drawn in.
    retireSurface(std::move(surface_));
}

void VideoPlayer::setVolume(std::int32_t volume) {
    volume_ = volumeSetting(volume);
    if (itemSet_) applyVolume();
}

bool VideoPlayer::setConfig(std::int32_t item, const char* value) { return applyConfig(state_, item, value); }

bool VideoPlayer::open(const char* path) {
    // Every file after the first gets a media player and a window of its own:
    // under Wine a second file set into a player whose first had been cleared
    // never showed.
    if (openCount_ > 0) {
        releaseMediaPlayer();
        startMediaPlayer();
    }
    ++openCount_;
    state_.opening();
    if (path == nullptr || !player_) return false;
    const std::wstring url = widePath(path);
    if (url.empty()) return false;
    // Asynchronous, so that a slow file or network path never holds up the
    // caller's window; MFPlay reports the item when it is ready.
    return SUCCEEDED(player_->CreateMediaItemFromURL(url.c_str(), FALSE, openCount_, nullptr));
}

bool VideoPlayer::moveTo(HWND window, POINT at) {
    // MFPlay draws into the window it was made with for as long as it lives,
    // so that window is what moves.
    if (!surface_ || !surface_->window()) return false;
    if (!window) {
        surface_->takeOut();
        parent_ = HWND_MESSAGE;
        return true;
    }
    if (!IsWindow(window)) return false;
    parent_ = window;
    OffsetRect(&area_, at.x - area_.left, at.y - area_.top);
    surface_->moveInto(window, at);
    surface_->repaint();
    return true;
}

void VideoPlayer::play() { carryOut(state_.requestPlay()); }

void VideoPlayer::pause() { carryOut(state_.requestPause()); }

bool VideoPlayer::isCurrent(IMFPMediaItem* item) const {
    DWORD_PTR userData = 0;
    return item != nullptr && SUCCEEDED(item->GetUserData(&userData)) && userData == openCount_;
}

void VideoPlayer::onEvent(const MFP_EVENT_HEADER& event) {
    if (FAILED(event.hrEvent)) return;  // a file that cannot be played leaves the window black
    IMFPMediaItem* item = eventItem(event);
    if (!isCurrent(item)) return;
    switch (event.eEventType) {
        case MFP_EVENT_TYPE_MEDIAITEM_CREATED:
            player_->SetMediaItem(item);
            break;
        case MFP_EVENT_TYPE_MEDIAITEM_SET:
            onItemSet();
            break;
        case MFP_EVENT_TYPE_PLAY:
            // The frame size may be known only once frames flow.
            fitVideo();
            break;
        case MFP_EVENT_TYPE_PLAYBACK_ENDED:
            carryOut(state_.playbackEnded());
            break;
        default:
            break;
    }
}

void VideoPlayer::onItemSet() {
    itemSet_ = true;
    applyVolume();
    fitVideo();
    surface_->repaint();
    carryOut(state_.itemReady());
}

void VideoPlayer::carryOut(MediaCommand command) {
    if (!player_) return;
    switch (command) {
        case MediaCommand::None:
            break;
        case MediaCommand::Play:
            player_->Play();
            break;
        case MediaCommand::Pause:
            player_->Pause();
            break;
        case MediaCommand::Restart: {
            // Where seeking is missing (Wine answers E_NOTIMPL), playing from
            // the stopped state at the end starts from the first frame anyway.
            PROPVARIANT start;
            PropVariantInit(&start);
            start.vt = VT_I8;
            start.hVal.QuadPart = 0;
            player_->SetPosition(positionIn100ns, &start);
            player_->Play();
            break;
        }
    }
}

void VideoPlayer::applyVolume() {
    if (!player_) return;
    // Wine answers E_NOTIMPL to both; the video plays on regardless.
    player_->SetMute(volume_.muted ? TRUE : FALSE);
    player_->SetVolume(volume_.level);
}

void VideoPlayer::fitVideo() {
    SIZE frame{}, aspect{};
    if (!player_ || FAILED(player_->GetNativeVideoSize(&frame, &aspect))) return;
    const SIZE shape = aspect.cx > 0 && aspect.cy > 0 ? aspect : frame;
    const SIZE area = surface_->size();
    const FramePart part = coveringFramePart(shape.cx, shape.cy, area.cx, area.cy);
    const MFVideoNormalizedRect source{part.left, part.top, part.right, part.bottom};
    player_->SetAspectRatioMode(MFVideoARMode_None);
    player_->SetVideoSourceRect(&source);
}

bool VideoPlayer::paintVideo() { return itemSet_ && player_ && SUCCEEDED(player_->UpdateVideo()); }

}  // namespace duskpane::player
