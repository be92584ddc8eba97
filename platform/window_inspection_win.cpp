/*
 * Reads a window's class name and title as ANSI strings, empty when Windows reports no characters.
 */
#include <windows.h>

#include <vector>

#include "platform/window_inspection.h"

namespace duskpane::platform {

namespace {
HWND toHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
constexpr int classNameBufferSize = 50;
}  // namespace

std::string windowClassOf(WindowId window) {
    char name[classNameBufferSize] = {};
    const int length = GetClassNameA(toHwnd(window), name, classNameBufferSize);
    return std::string(name, length > 0 ? length : 0);
}

std::string windowTitleOf(WindowId window) {
    // The extra byte holds the terminating null, so an untitled window still gets a buffer of 1.
    const int size = GetWindowTextLengthA(toHwnd(window)) + 1;
    std::vector<char> title(size, '\0');
    // This length counts, not the first one, which may be larger than the text.
    const int length = GetWindowTextA(toHwnd(window), title.data(), size);
    return std::string(title.data(), length > 0 ? length : 0);
}

}  // namespace duskpane::platform
