/*
 * Records a message box as one line, its flags in hexadecimal, and returns at once without showing
 * anything.
 */
#include <cstdio>

#include "platform/message_box.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::platform {

void showMessageBox(const std::string& text, const std::string& title, unsigned flags) {
    char hexFlags[16];
    std::snprintf(hexFlags, sizeof hexFlags, "0x%X", flags);
    fake::record("showMessageBox " + text + " | " + title + " | " + hexFlags);
}

}  // namespace duskpane::platform
