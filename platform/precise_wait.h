#pragma once
#include <cstdint>

namespace duskpane::platform {

// Waits at least `milliseconds` on a waitable timer while dispatching the
// thread's messages, so the UI stays responsive and any handler of the thread
// may run inside the wait. Returns at once when the timer cannot be made.
bool preciseWait(std::int32_t milliseconds);

}  // namespace duskpane::platform
