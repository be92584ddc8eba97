#pragma once
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

// GetClassNameA into a 50-byte buffer: longer names come back cut to 49 bytes.
std::string windowClassOf(WindowId window);
// GetWindowTextA into a buffer of the reported length plus one.
std::string windowTitleOf(WindowId window);

}  // namespace duskpane::platform
