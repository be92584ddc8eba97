#include "focus/foreground_handler.h"

namespace duskpane {

void onWinEvent(const platform::WinEventRecord&) {}

}  // namespace duskpane
