#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

namespace duskpane::platform {

// GdiplusStartup, version 1, no callback; the token stays 0 when GDI+ cannot start.
void startGdiplus(ImagingToken& token);
void stopGdiplus(ImagingToken token);
// CLSIDFromString on the text converted from the ANSI code page; zero on failure.
Guid guidFromText(const std::string& text);

// An installed GDI+ encoder: its format and class identifiers in the braced
// upper-case form StringFromGUID2 writes.
struct EncoderIds {
    std::string formatId;
    std::string classId;
};
// The installed encoders in the order GDI+ lists them; empty when it cannot list them.
std::vector<EncoderIds> imageEncoders();

}  // namespace duskpane::platform
