/*
 * Passes the rectangle query to the platform layer and maps display modes; any value but 0 and 1
 * gives None.
 */
#include "focus/geometry.h"

#include "platform/top_level_windows.h"

namespace duskpane {

ScreenRect windowScreenRect(WindowId window) { return platform::windowRect(window); }

BackdropOpening backdropOpeningFor(std::int32_t displayMode) {
    if (displayMode == 0) return BackdropOpening::Modal;
    if (displayMode == 1) return BackdropOpening::Owned;
    return BackdropOpening::None;
}

}  // namespace duskpane
