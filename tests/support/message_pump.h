#pragma once
// A test thread that owns windows must keep handling their messages while it
// waits: creation, activation moving between processes, timers and Media
// Foundation's notifications all come through its queue. Every wait of such a
// thread goes through here, bounded by a deadline.
#include <windows.h>

#include <functional>

namespace duskpane::test_support {

// Translates and dispatches whatever this thread has queued, then returns.
void dispatchQueuedMessages();

// Dispatches this thread's messages as they arrive for `milliseconds`.
void pumpMessagesFor(DWORD milliseconds);

// Dispatches this thread's messages until `condition` holds or `timeoutMs`
// has passed, looking at the condition every `checkEveryMs`; false on timeout.
// Checks that read the screen take a longer interval, to leave the machine to
// what they watch.
bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD checkEveryMs = 10);

}  // namespace duskpane::test_support
