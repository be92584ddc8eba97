#pragma once
// The few GDI+ flat-API functions the program calls, resolved from the system's
// gdiplus.dll at first use. Declared here instead of taken from the SDK headers
// so that nothing links against GDI+ statically.
#include <windows.h>

#include "platform/optional_library.h"

namespace duskpane::platform::gdiplus {

struct StartupInput {
    UINT32 version = 1;
    void* debugCallback = nullptr;
    BOOL suppressBackgroundThread = FALSE;
    BOOL suppressExternalCodecs = FALSE;
};

using Status = int;

template <typename FunctionPointer>
FunctionPointer function(const char* name) {
    return requireFunctionAs<FunctionPointer>("gdiplus.dll", name, LibrarySource::System);
}

}  // namespace duskpane::platform::gdiplus
