#pragma once
// The fake's side of the mask windows, the desktop composition and the video
// player: what the recording fake remembers of them and answers with.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/mask_window.h"
#include "platform/os_version.h"
#include "platform/types.h"

namespace duskpane::fake {

struct FakeMaskWindow {
    WindowId owner = 0;
    platform::MaskWindowHandlers handlers;
    std::int32_t exStyle = 0;
    std::map<std::string, std::intptr_t> properties;
    bool visible = true;  // opened shown, as the real ones are
};

struct MaskFake {
    platform::OsVersion osVersion{10, 0};
    // What DwmIsCompositionEnabled writes; nothing when the call fails.
    std::int32_t compositionAnswer = 1;
    bool compositionCallFails = false;

    std::map<WindowId, FakeMaskWindow> windows;  // the mask windows not yet destroyed
    std::vector<WindowId> opened;                // every mask window, in the order opened
    std::int32_t lastPlayer = 0;                 // createVideoPlayer hands out 1, 2, ...
    std::set<std::int32_t> unmovablePlayers;     // setVideoPlayerWindow answers false for these
};

MaskFake& maskFake();
void resetMaskFake();

// "host" for the fake's host window, "maskN" for the Nth mask window opened.
std::string windowLabel(WindowId window);

}  // namespace duskpane::fake
