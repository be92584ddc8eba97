#pragma once
// What the e2e driver and its menu-reading hook DLL agree on.
#include <windows.h>

namespace duskpane::e2e {

constexpr UINT getMenuHandleMessage = 0x01E1;  // MN_GETHMENU, sent to a popup menu window
// WM_NULL with this wParam asks the hook to read the menu of the window it is sent to.
constexpr WPARAM readMenuRequest = 0x4D454E55;
constexpr const char* menuReaderMappingName = "DuskpaneE2eMenuReader";
constexpr DWORD menuReaderMappingSize = 65536;
constexpr const char* menuReaderLibrary = "duskpane_menu_reader.dll";

}  // namespace duskpane::e2e
