#pragma once
#include <string>

namespace duskpane::platform {

// ShellExecuteA "open" with no owner, parameters or folder, shown normally.
// A file opens in the program associated with its type, an address in the
// default browser; nothing happens when there is none.
void shellOpen(const std::string& target);

}  // namespace duskpane::platform
