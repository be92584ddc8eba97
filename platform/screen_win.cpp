#include <windows.h>

#include "platform/screen.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

ScreenSize primaryScreenSize() { return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

WindowId findWindow(const std::string& className, const std::string& title) {
    return toWindowId(FindWindowA(className.c_str(), title.c_str()));
}

}  // namespace duskpane::platform
