/*
 * Logs hotkey calls and answers registration from a set of refused ids. The receiver handed over
 * when subclassing is kept, so a test can call it with an id as a key press would. Nothing tracks
 * which hotkeys are held, so the log is the only trace of an unregistration.
 */
#include "tests/unit/fake/hotkey_fake.h"

#include <string>

#include "platform/hotkey.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

HotkeyFake& hotkeyFake() { return lastingState<HotkeyFake>(); }
void resetHotkeyFake() { hotkeyFake() = HotkeyFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::hotkeyFake;
using fake::record;

bool registerSystemHotkey(WindowId window, std::int32_t id, std::uint32_t modifiers, std::int32_t keyCode) {
    record("registerSystemHotkey " + std::to_string(window) + " " + std::to_string(id) + " " +
           std::to_string(modifiers) + " " + std::to_string(keyCode));
    // Refusal depends on the id alone, whatever the window or key. The attempt is already logged
    // by then, and registering the same id twice succeeds both times.
    return hotkeyFake().refusedHotkeyIds.count(id) == 0;
}

void unregisterSystemHotkey(WindowId window, std::int32_t id) {
    record("unregisterSystemHotkey " + std::to_string(window) + " " + std::to_string(id));
}

void subclassForHotkeys(WindowId window, void (*receiver)(std::int32_t)) {
    record("subclassForHotkeys " + std::to_string(window));
    // There is one receiver for all windows: a later call replaces it.
    hotkeyFake().hotkeyReceiver = receiver;
}

}  // namespace duskpane::platform
