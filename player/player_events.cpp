/*
 * Counts the references to the MFPlay callback and passes its events to the owning player until
 * detach() clears owner_.
 */
#include "player/player_events.h"

#include "player/video_player.h"

namespace duskpane::player {

HRESULT STDMETHODCALLTYPE PlayerEvents::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IMFPMediaPlayerCallback)) {
        *object = static_cast<IMFPMediaPlayerCallback*>(this);
        // The pointer handed out counts as a reference, which the receiver must release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE PlayerEvents::AddRef() { return InterlockedIncrement(&references_); }

ULONG STDMETHODCALLTYPE PlayerEvents::Release() {
    // Kept in a local because references_ is gone after the delete.
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
}

void STDMETHODCALLTYPE PlayerEvents::OnMediaPlayerEvent(MFP_EVENT_HEADER* event) {
    if (owner_ && event) owner_->onEvent(*event);
}

}  // namespace duskpane::player
