#pragma once

namespace duskpane::platform {

// Dispatches the messages queued for the calling thread and returns when the
// queue is empty. WM_QUIT is left for the message loop that owns it.
void dispatchPendingMessages();

}  // namespace duskpane::platform
