#pragma once
#include <string>

#include "platform/types.h"

namespace duskpane {

// The executable file name of the process that owns the window, such as
// "explorer.exe", from a process snapshot; empty when none is found.
std::string processNameOf(WindowId window);

}  // namespace duskpane
