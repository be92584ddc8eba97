#pragma once
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

// The executable file name of the window's process, such as "explorer.exe",
// found in a process snapshot; empty when it cannot be found.
std::string processNameOf(WindowId window);
// GetClassNameA into a 50-byte buffer: longer names come back cut to 49 bytes.
std::string windowClassOf(WindowId window);
// GetWindowTextA into a buffer of the reported length plus one.
std::string windowTitleOf(WindowId window);

}  // namespace duskpane::platform
