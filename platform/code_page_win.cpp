#include <windows.h>

#include "platform/code_page.h"

namespace duskpane::platform {

LeadBytes ansiLeadBytes() {
    LeadBytes leadBytes;
    CPINFO info{};
    if (!GetCPInfo(CP_ACP, &info)) return leadBytes;
    // Pairs of first and last byte, ended by a pair of zeros.
    for (std::size_t i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
        leadBytes.add(info.LeadByte[i], info.LeadByte[i + 1]);
    }
    return leadBytes;
}

}  // namespace duskpane::platform
