#pragma once
// Waiting for what another process does (the program under test, the helper
// that opens target windows), from a thread with no windows of its own to
// keep answering: a plain poll, always bounded. A thread that owns windows
// waits with pumpUntil (message_pump.h) instead.
#include <windows.h>

#include <functional>

namespace duskpane::test_support {

// Polls `condition` every `checkEveryMs` until it holds or `timeoutMs` has
// passed; false on timeout. The caller's failure message says what was awaited.
bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD checkEveryMs = 20);

}  // namespace duskpane::test_support
