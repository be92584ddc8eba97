// duskpane_bare_window.exe: the least a program showing a mask can be. One
// layered window, black at a constant alpha as mode 0's backdrop, and a
// message loop; no settings, tray icon, hook, imaging or COM. The memory
// benchmark measures it in the same Wine as the program, so that what Wine,
// X and the C runtime cost every program is not laid at the program's door.
// With "libraries" it also loads and starts what the program loads and
// starts for itself (COM through OLE, the shell and common controls),
// which tells the libraries' share from the program's own.
// Usage: duskpane_bare_window.exe left top width height [libraries]
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// As the program: OleInitialize and the libraries it imports.
void startTheProgramsLibraries() {
    for (const char* library : {"advapi32.dll", "comctl32.dll", "shell32.dll", "shlwapi.dll"}) LoadLibraryA(library);
    using OleInitializeFunction = HRESULT(WINAPI*)(LPVOID);
    if (HMODULE ole = LoadLibraryA("ole32.dll")) {
        if (auto initialize = reinterpret_cast<OleInitializeFunction>(
                reinterpret_cast<void*>(GetProcAddress(ole, "OleInitialize")))) {
            initialize(nullptr);
        }
    }
}

LRESULT CALLBACK bareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 5) return 2;
    char** argv = __argv;
    if (__argc > 5 && std::strcmp(argv[5], "libraries") == 0) startTheProgramsLibraries();
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = bareWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "DuskpaneBareWindow";
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW, windowClass.lpszClassName,
                                  "", WS_POPUP, std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                                  std::atoi(argv[4]), nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    SetLayeredWindowAttributes(window, 0, 153, LWA_ALPHA);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
