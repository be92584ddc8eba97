#pragma once
#include <cstdint>

#include "platform/types.h"
#include "platform/unique_resource.h"

namespace duskpane::platform {

// RegisterHotKey; false when the system refuses (another program may hold the combination).
bool registerSystemHotkey(WindowId window, std::int32_t id, std::uint32_t modifiers, std::int32_t keyCode);
void unregisterSystemHotkey(WindowId window, std::int32_t id);

// One registration, released when its holder is reset or goes.
struct HotkeyRegistration {
    WindowId window = 0;
    std::int32_t id = 0;
};
struct ReleaseHotkey {
    static bool holds(HotkeyRegistration registration) { return registration.id != 0; }
    void operator()(HotkeyRegistration registration) const {
        unregisterSystemHotkey(registration.window, registration.id);
    }
};
using RegisteredHotkey = UniqueResource<HotkeyRegistration, ReleaseHotkey>;
// Replaces the window's procedure: WM_HOTKEY goes to `receiver` with its id
// and no further; every other message reaches the previous procedure as it
// came. A window already replaced keeps its first receiver.
void subclassForHotkeys(WindowId window, void (*receiver)(std::int32_t hotkeyId));

}  // namespace duskpane::platform
