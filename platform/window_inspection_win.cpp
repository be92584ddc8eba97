#include <windows.h>
#include <tlhelp32.h>

#include <vector>

#include "platform/scoped_handles.h"
#include "platform/window_inspection.h"

namespace duskpane::platform {

namespace {
HWND toHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
constexpr int classNameBufferSize = 50;
// The ANSI entry: its szExeFile comes in the system code page, as the rules compare it.
static_assert(sizeof(PROCESSENTRY32) == 296);
}  // namespace

std::string processNameOf(WindowId window) {
    DWORD processId = 0;  // stays 0 for a window that is gone
    GetWindowThreadProcessId(toHwnd(window), &processId);
    ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return std::string();
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ProcessID == processId) return entry.szExeFile;
    }
    return std::string();
}

std::string windowClassOf(WindowId window) {
    char name[classNameBufferSize] = {};
    const int length = GetClassNameA(toHwnd(window), name, classNameBufferSize);
    return std::string(name, length > 0 ? length : 0);
}

std::string windowTitleOf(WindowId window) {
    const int size = GetWindowTextLengthA(toHwnd(window)) + 1;
    std::vector<char> title(size, '\0');
    const int length = GetWindowTextA(toHwnd(window), title.data(), size);
    return std::string(title.data(), length > 0 ? length : 0);
}

}  // namespace duskpane::platform
