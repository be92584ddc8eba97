#pragma once
#include <cstdint>

#include "platform/types.h"

namespace duskpane::platform {

// RegisterHotKey; false when the system refuses (another program may hold the combination).
bool registerSystemHotkey(WindowId window, std::int32_t id, std::uint32_t modifiers, std::int32_t keyCode);
void unregisterSystemHotkey(WindowId window, std::int32_t id);
// Replaces the window's procedure: WM_HOTKEY goes to `receiver` with its id
// and no further; every other message reaches the previous procedure as it came.
void subclassForHotkeys(WindowId window, void (*receiver)(std::int32_t hotkeyId));

}  // namespace duskpane::platform
