/*
 * Shows a message box and drops the answer, so callers cannot learn which button was pressed.
 */
#include <windows.h>

#include "platform/message_box.h"

namespace duskpane::platform {

void showMessageBox(const std::string& text, const std::string& title, unsigned flags) {
    MessageBoxA(nullptr, text.c_str(), title.c_str(), flags);
}

}  // namespace duskpane::platform
