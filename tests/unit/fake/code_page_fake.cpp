#include "platform/code_page.h"
#include "tests/unit/fake/controls_fake.h"

namespace duskpane::platform {

// The lead-byte ranges GetCPInfo reports for the code pages the tests set.
LeadBytes ansiLeadBytes() {
    LeadBytes leadBytes;
    switch (fake::controlsFake().ansiCodePage) {
    case 936:  // Simplified Chinese
    case 949:  // Korean
    case 950:  // Traditional Chinese
        leadBytes.add(0x81, 0xFE);
        break;
    case 932:  // Japanese
        leadBytes.add(0x81, 0x9F).add(0xE0, 0xFC);
        break;
    default:  // 1252 and the other code pages of single bytes
        break;
    }
    return leadBytes;
}

}  // namespace duskpane::platform
