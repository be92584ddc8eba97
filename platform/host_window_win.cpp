/*
 * Runs the program's host window and turns its messages into calls of the handlers the program
 * supplies. Opening the window stores the layout and the handlers in variables that the window
 * procedure reads, so there is room for one host window at a time. The message loop then delivers
 * timers, commands and tray notifications until the window's destruction posts the quit message
 * that ends it.
 */
#include <windows.h>

#include <utility>

#include "platform/host_window.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

constexpr const char* hostClassName = "DuskpaneHostWindow";

HostWindowHandlers handlers;
HostWindowLayout layout;
UINT taskbarCreatedMessage = 0;

void createLabel(HWND window) {
    HWND label = CreateWindowExA(0, "STATIC", layout.labelText.c_str(), WS_CHILD | WS_VISIBLE | SS_CENTER,
                                 layout.labelLeft, layout.labelTop, layout.labelWidth, layout.labelHeight,
                                 window, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        createLabel(window);
        // This still runs inside CreateWindowExA, before openHostWindow has returned, so the
        // handler has to take the window from this argument.
        if (handlers.created) handlers.created(toWindowId(window));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && handlers.activated) handlers.activated();
        // Goes on to DefWindowProcA, which gives the activated window the keyboard focus.
        break;
    case WM_TIMER:
        if (handlers.timer) handlers.timer(static_cast<unsigned>(wParam));
        return 0;
    case WM_COMMAND:
        if (handlers.command) handlers.command(LOWORD(wParam));
        return 0;
    case trayCallbackMessage:
        if (handlers.trayNotification) handlers.trayNotification(static_cast<unsigned>(lParam));
        return 0;
    case WM_DISPLAYCHANGE:
        if (handlers.displayChanged) handlers.displayChanged();
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA && handlers.displayChanged) handlers.displayChanged();
        break;
    case WM_DESTROY:
        if (handlers.destroying) handlers.destroying();
        // The masks are gone by now, so this was the program's last window.
        PostQuitMessage(0);
        return 0;
    default:
        // The number is known only at run time, so it cannot be a case label. 0 means the
        // registration failed; without the second test an empty message (WM_NULL, also 0) would
        // then pass for the broadcast.
        if (message == taskbarCreatedMessage && taskbarCreatedMessage != 0) {
            if (handlers.taskbarCreated) handlers.taskbarCreated();
            return 0;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

WindowId openHostWindow(const HostWindowLayout& hostLayout, HostWindowHandlers hostHandlers) {
    // Both are set before the window is created, because WM_CREATE arrives during that call and
    // already reads them.
    layout = hostLayout;
    handlers = std::move(hostHandlers);
    taskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = hostWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = CreateSolidBrush(layout.backgroundColour);
    windowClass.lpszClassName = hostClassName;
    RegisterClassExA(&windowClass);

    // On a screen 1920 wide, a layout 400 wide starts at (1920 - 400) / 2 = 760.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - layout.width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - layout.height) / 2;
    // A tool window gets no taskbar button; a pop-up has no border.
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, hostClassName, layout.title.c_str(), WS_POPUP, left, top,
                                  layout.width, layout.height, nullptr, nullptr, instance, nullptr);
    if (window) ShowWindow(window, SW_SHOW);
    return toWindowId(window);
}

void registerLoadDialogClass() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A class takes a system colour as its index plus one, so that index 0 is not mistaken for no
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "CometLoadDialog";
    RegisterClassExA(&windowClass);
}

void runMessageLoop() {
    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 on an error. The comparison ends the loop on both,
    // where a plain truth test would carry on after an error.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace duskpane::platform
