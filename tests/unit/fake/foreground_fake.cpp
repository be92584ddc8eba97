/*
 * Answers the foreground, desktop and shell window queries from the controls fake's state, without
 * logging them.
 */
#include "platform/top_level_windows.h"
#include "tests/unit/fake/controls_fake.h"

namespace duskpane::platform {

WindowId foregroundWindow() { return fake::controlsFake().foreground; }
WindowId desktopWindow() { return fake::controlsFake().desktop; }
WindowId shellWindow() { return fake::controlsFake().shell; }

}  // namespace duskpane::platform
