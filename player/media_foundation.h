#pragma once
// What a player stands on: the few Media Foundation functions it calls, found
// by name in the system directory at first use, and its shares of COM and of
// the Media Foundation platform. mfplay.dll arrived with Windows 7: on Vista it
// is missing, and linking it would keep this library from loading at all.
#include <windows.h>
#include <mfapi.h>
#include <mfplay.h>

namespace duskpane::player {

struct MediaFoundationApi {
    decltype(&MFStartup) startup;
    decltype(&MFShutdown) shutdown;
    decltype(&MFPCreateMediaPlayer) createMediaPlayer;
};

// nullptr when the system lacks any of them.
const MediaFoundationApi* mediaFoundation();

// A share of the thread's COM apartment for as long as a player lives. MFPlay
// needs COM; a caller that already entered another kind of apartment keeps it.
class ComApartment {
public:
    ComApartment() : entered_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (entered_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool entered_;
};

// A share of the Media Foundation platform for as long as a player lives.
class MediaFoundationStartup {
public:
    explicit MediaFoundationStartup(const MediaFoundationApi& api)
        : api_(api), started_(SUCCEEDED(api.startup(MF_VERSION, MFSTARTUP_FULL))) {}
    ~MediaFoundationStartup() {
        if (started_) api_.shutdown();
    }
    MediaFoundationStartup(const MediaFoundationStartup&) = delete;
    MediaFoundationStartup& operator=(const MediaFoundationStartup&) = delete;

    bool started() const { return started_; }

private:
    const MediaFoundationApi& api_;
    bool started_;
};

}  // namespace duskpane::player
