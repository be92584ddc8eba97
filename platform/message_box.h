#pragma once
#include <string>

namespace duskpane::platform {

// MessageBoxA without an owner; returns when the box has been closed.
void showMessageBox(const std::string& text, const std::string& title, unsigned flags);

}  // namespace duskpane::platform
