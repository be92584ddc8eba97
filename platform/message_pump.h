#pragma once

namespace duskpane::platform {

// Dispatches the messages queued for the calling thread and returns when the
// queue is empty. WM_QUIT is left for the message loop that owns it. True when
// it took at least one posted message off the queue.
bool dispatchPendingMessages();

// Posts the calling thread an empty message, so that the message loop it
// returns to looks again at whether it should end.
void wakeMessageLoop();

}  // namespace duskpane::platform
