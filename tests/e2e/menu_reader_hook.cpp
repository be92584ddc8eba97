// A hook DLL the end-to-end driver loads into the program under test: Wine
// keeps a menu's items in the process that made it, so the driver cannot read
// an open popup menu from outside. Hooked into the program's thread, this reads
// the menu there and leaves one line per item in shared memory:
// depth TAB command id TAB caption (separators have an empty caption).
#include <windows.h>

#include <cstring>
#include <string>

#include "tests/e2e/menu_reader_protocol.h"

namespace {

void describe(HMENU menu, int depth, std::string& out) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char caption[256] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), caption, sizeof caption, MF_BYPOSITION);
        HMENU submenu = GetSubMenu(menu, i);
        const UINT id = submenu ? 0 : GetMenuItemID(menu, i);
        out += std::to_string(depth) + "\t" + std::to_string(id == static_cast<UINT>(-1) ? 0 : id) + "\t" + caption +
               "\n";
        if (submenu) describe(submenu, depth + 1, out);
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK readMenuHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_NULL && call->wParam == duskpane::e2e::readMenuRequest) {
        const auto menu = reinterpret_cast<HMENU>(SendMessageA(call->hwnd, duskpane::e2e::getMenuHandleMessage, 0, 0));
        std::string text;
        if (menu) describe(menu, 0, text);
        HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, duskpane::e2e::menuReaderMappingName);
        if (mapping) {
            if (void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, duskpane::e2e::menuReaderMappingSize)) {
                const std::size_t length = text.size() < duskpane::e2e::menuReaderMappingSize - 1
                                               ? text.size()
                                               : duskpane::e2e::menuReaderMappingSize - 1;
                std::memcpy(view, text.data(), length);
                static_cast<char*>(view)[length] = '\0';
                UnmapViewOfFile(view);
            }
            CloseHandle(mapping);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
