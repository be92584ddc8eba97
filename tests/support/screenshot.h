#pragma once
// Pictures of the screen for people to look at after a run, written only when
// $DUSKPANE_SCREENSHOT_DIR names a folder; no test reads them back.
#include <windows.h>

#include <string>

namespace duskpane::test_support {

// Saves every screen, as they lie side by side, as "<name>.png"; the path written, or an
// empty text when the variable is not set or the file could not be written.
std::string saveScreenshot(const std::string& name);
// The same for one area of the screen.
std::string saveScreenshot(const RECT& area, const std::string& name);

}  // namespace duskpane::test_support
