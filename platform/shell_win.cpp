/*
 * Hands a target to the shell without reporting whether it opened.
 */
#include <windows.h>
#include <shellapi.h>

#include "platform/shell.h"

namespace duskpane::platform {

void shellOpen(const std::string& target) {
    ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace duskpane::platform
