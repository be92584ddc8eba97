#pragma once
#include "platform/win_event_hook.h"

namespace duskpane {

// Entry of the foreground handler: every WinEvent of the system arrives here.
void onWinEvent(const platform::WinEventRecord& record);

}  // namespace duskpane
