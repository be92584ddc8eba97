/*
 * Records hook and unhook requests and answers a hook with the id set in the fake state. The
 * callback passed in is dropped, so no event arrives through it; a test calls the event handler
 * directly.
 */
#include "tests/unit/fake/win_event_hook_fake.h"

#include <string>

#include "platform/win_event_hook.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

WinEventHookFake& winEventHookFake() { return lastingState<WinEventHookFake>(); }
void resetWinEventHookFake() { winEventHookFake() = WinEventHookFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::record;

HookId hookWinEvents(std::uint32_t firstEvent, std::uint32_t lastEvent, WinEventCallback) {
    record("hookWinEvents " + std::to_string(firstEvent) + ".." + std::to_string(lastEvent));
    return fake::winEventHookFake().hookResult;
}
void unhookWinEvent(HookId hook) { record("unhookWinEvent " + std::to_string(hook)); }

}  // namespace duskpane::platform
