#pragma once
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

// GdiplusStartup, version 1, no callback; the token stays 0 when GDI+ cannot start.
void startGdiplus(ImagingToken& token);
void stopGdiplus(ImagingToken token);
// CLSIDFromString on the text converted from the ANSI code page; zero on failure.
Guid guidFromText(const std::string& text);

}  // namespace duskpane::platform
