#pragma once
#include <string>

namespace duskpane::e2e {

// Saves the whole screen as "<name>.png" in $DUSKPANE_SCREENSHOT_DIR, for
// people to look at; does nothing when the variable is not set. Returns the
// path written, or an empty text.
std::string saveScreenshot(const std::string& name);

}  // namespace duskpane::e2e
