#pragma once
// The system's code page for non-Unicode programs: the one every ANSI call,
// and so every path the program holds, is written in.
#include "text/gbk_text.h"

namespace duskpane::platform {

// The lead bytes of the ANSI code page, from GetCPInfo(CP_ACP): 0x81 to 0xFE
// under 936, none under 1252.
LeadBytes ansiLeadBytes();

}  // namespace duskpane::platform
