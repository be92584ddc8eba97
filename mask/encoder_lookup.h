#pragma once
#include <string>

#include "platform/types.h"

namespace duskpane {

// The class id of the first installed GDI+ encoder whose format id, as braced
// upper-case text, equals `formatId`; all zero when none does.
Guid findEncoderForFormat(const std::string& formatId);

}  // namespace duskpane
