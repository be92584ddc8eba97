#include "tests/unit/fake/code_page_fake.h"

#include "platform/code_page.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

CodePageFake& codePageFake() { return lastingState<CodePageFake>(); }
void resetCodePageFake() { codePageFake() = CodePageFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

// The lead-byte ranges GetCPInfo reports for the code pages the tests set.
LeadBytes ansiLeadBytes() {
    LeadBytes leadBytes;
    switch (fake::codePageFake().ansiCodePage) {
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
