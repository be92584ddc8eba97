#pragma once
// State of the fake WinEvent hook: the id a hook request answers with.
#include "platform/types.h"

namespace duskpane::fake {

struct WinEventHookFake {
    HookId hookResult = 0x77;
};

WinEventHookFake& winEventHookFake();
void resetWinEventHookFake();

}  // namespace duskpane::fake
