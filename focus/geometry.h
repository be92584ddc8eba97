#pragma once
#include <cstdint>

#include "platform/types.h"

namespace duskpane {

// The window's rectangle as left, top, width, height; all zero when it cannot be had.
ScreenRect windowScreenRect(WindowId window);

// How the backdrop window is opened, by "显示方式".
enum class BackdropOpening {
    Modal,  // the host disabled and a nested message loop until the window closes
    Owned,  // an ordinary window owned by the host
    None,   // no mask at all
};
BackdropOpening backdropOpeningFor(std::int32_t displayMode);

}  // namespace duskpane
