// duskpane_target.exe: stands in for other programs on the desktop. It opens
// windows and brings them forward on command, so that the foreground changes
// the tests make cross processes as a user's clicks do. Commands arrive as
// WM_COPYDATA texts at a message-only window titled "duskpane-target-<pid>";
// the answer is the message's result (see target_app_client.h).
#include <windows.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/message_pump.h"
#include "tests/support/performance_counter.h"

namespace {

using duskpane::test_support::performanceCounter;
using duskpane::test_support::pumpMessagesFor;

constexpr const char* controlClassName = "DuskpaneTargetControl";

// Foreground events as our own hook sees them: the bare delivery time that
// the program under test is measured against.
CRITICAL_SECTION hookLock;
std::map<HWND, LONGLONG> foregroundSeenAt;

void CALLBACK onForegroundEvent(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
    const LONGLONG now = performanceCounter();
    EnterCriticalSection(&hookLock);
    foregroundSeenAt[window] = now;
    LeaveCriticalSection(&hookLock);
}

// On a thread of its own, so that it is not held up by the commands.
DWORD WINAPI runForegroundHook(LPVOID ready) {
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                         onForegroundEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    SetEvent(static_cast<HANDLE>(ready));
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    if (hook) UnhookWinEvent(hook);
    return 0;
}

// When each window was last asked to change its place in the z-order, by
// anyone (performance counter): the moment the program under test raises a
// target over its masks, read without the driver polling the z-order.
std::map<HWND, LONGLONG> restackedAt;

// Windows that destroy themselves as soon as someone else's raise of them has
// returned: the moment the program under test is still busy with them (its
// flashes after the raise), which the driver could not hit from outside.
std::set<HWND> vanishAfterRaise;
constexpr UINT vanishNow = WM_APP + 1;

// "Shell_TrayWnd" windows that stand in for a shell still busy at log-on.
// Shell_NotifyIcon sends its request as WM_COPYDATA to the first window of
// that class it finds, whose answer is its result: such a window refuses the
// first requests, then hands them on to the shell's own tray window.
struct BusyShell {
    long refusalsLeft = 0;
    std::map<ULONG_PTR, long> received;  // requests by kind (NIM_ADD, NIM_MODIFY, ...)
};
std::map<HWND, BusyShell> busyShells;

HWND shellsOwnTray() {
    HWND tray = nullptr;
    while ((tray = FindWindowExA(nullptr, tray, "Shell_TrayWnd", nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(tray, &process);
        if (process != GetCurrentProcessId()) return tray;
    }
    return nullptr;
}

LRESULT answerTrayRequest(BusyShell& shell, WPARAM wParam, LPARAM lParam) {
    const auto* request = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    ++shell.received[request->dwData];
    if (shell.refusalsLeft > 0) {
        --shell.refusalsLeft;
        return FALSE;
    }
    HWND tray = shellsOwnTray();
    DWORD_PTR answer = FALSE;
    if (tray) SendMessageTimeoutA(tray, WM_COPYDATA, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &answer);
    return static_cast<LRESULT>(answer);
}

LRESULT CALLBACK targetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto shell = busyShells.find(window);
        if (shell != busyShells.end()) return answerTrayRequest(shell->second, wParam, lParam);
    }
    if (message == WM_WINDOWPOSCHANGING) {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!(position->flags & SWP_NOZORDER)) restackedAt[window] = performanceCounter();
    }
    if (message == WM_WINDOWPOSCHANGED) {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!(position->flags & SWP_NOZORDER) && vanishAfterRaise.erase(window) != 0) {
            PostMessageA(window, vanishNow, 0, 0);
        }
    }
    if (message == vanishNow) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Raises and activates the windows in turn, `count` changes in all, each
// after the interval asked for (none: as fast as the system takes them);
// sent messages are answered in between, as any program's loop would, so that
// the program under test can raise our windows.
LRESULT bringForwardInTurn(std::istringstream& arguments) {
    long count = 0;
    DWORD intervalMs = 0;
    arguments >> count >> intervalMs;
    std::vector<HWND> windows;
    unsigned long long window = 0;
    while (arguments >> window) windows.push_back(reinterpret_cast<HWND>(static_cast<UINT_PTR>(window)));
    if (windows.empty()) return 0;
    for (long i = 0; i < count; ++i) {
        HWND next = windows[static_cast<size_t>(i) % windows.size()];
        SetWindowPos(next, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetForegroundWindow(next);
        pumpMessagesFor(intervalMs);
    }
    return count;
}

std::set<std::string> registeredClasses;

void registerTargetClass(const std::string& className, COLORREF colour) {
    if (!registeredClasses.insert(className).second) return;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = targetWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = CreateSolidBrush(colour);
    windowClass.lpszClassName = className.c_str();
    RegisterClassExA(&windowClass);
}

// open <frame|popup|dialog|tool> <colour RRGGBB hex> <class> <left> <top> <width> <height> <owner> <title...>
LRESULT openWindow(std::istringstream& arguments) {
    std::string kind, colourText, className;
    long left = 0, top = 0, width = 0, height = 0;
    unsigned long long owner = 0;
    arguments >> kind >> colourText >> className >> left >> top >> width >> height >> owner;
    std::string title;
    if (arguments.get() == ' ') std::getline(arguments, title, '\0');
    const unsigned long rgb = std::strtoul(colourText.c_str(), nullptr, 16);
    registerTargetClass(className, RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    if (kind == "popup") style = WS_POPUP;
    if (kind == "dialog") style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (kind == "tool") {
        style = WS_POPUP;
        exStyle = WS_EX_TOOLWINDOW;
    }
    HWND window = CreateWindowExA(exStyle, className.c_str(), title.c_str(), style, left, top, width, height,
                                  reinterpret_cast<HWND>(static_cast<UINT_PTR>(owner)), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    // Shown without activation: only `front` changes the foreground.
    if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
    return reinterpret_cast<LRESULT>(window);
}

HWND windowArgument(std::istringstream& arguments) {
    unsigned long long window = 0;
    arguments >> window;
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(window));
}

LRESULT runCommand(const std::string& command) {
    std::istringstream arguments(command);
    std::string verb;
    arguments >> verb;
    if (verb == "open") return openWindow(arguments);
    if (verb == "front" || verb == "activate") {
        HWND window = windowArgument(arguments);
        // As a click does: raised and activated. Wine 10 activates a window
        // through SetForegroundWindow without raising it in its own z-order.
        if (verb == "front") SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const LONGLONG at = performanceCounter();
        SetForegroundWindow(window);
        return static_cast<LRESULT>(static_cast<DWORD>(at));
    }
    if (verb == "hooked") {
        HWND window = windowArgument(arguments);
        EnterCriticalSection(&hookLock);
        const auto found = foregroundSeenAt.find(window);
        const LONGLONG at = found == foregroundSeenAt.end() ? 0 : found->second;
        LeaveCriticalSection(&hookLock);
        return static_cast<LRESULT>(static_cast<DWORD>(at));
    }
    if (verb == "restacked") {
        const auto found = restackedAt.find(windowArgument(arguments));
        return found == restackedAt.end() ? 0 : static_cast<LRESULT>(static_cast<DWORD>(found->second));
    }
    if (verb == "events") {
        HWND window = windowArgument(arguments);
        long count = 0;
        unsigned long event = 0;
        arguments >> count >> event;
        for (long i = 0; i < count; ++i) NotifyWinEvent(event, window, OBJID_WINDOW, CHILDID_SELF);
        return count;
    }
    if (verb == "move") {
        HWND window = windowArgument(arguments);
        long left = 0, top = 0, width = 0, height = 0;
        arguments >> left >> top >> width >> height;
        return SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (verb == "hole") {
        // The window keeps its rectangle, so it still covers what it covered,
        // but shows what lies beneath it through the hole.
        HWND window = windowArgument(arguments);
        long left = 0, top = 0, width = 0, height = 0;
        arguments >> left >> top >> width >> height;
        RECT rect{};
        GetWindowRect(window, &rect);
        HRGN shape = CreateRectRgn(0, 0, rect.right - rect.left, rect.bottom - rect.top);
        HRGN hole = CreateRectRgn(left, top, left + width, top + height);
        CombineRgn(shape, shape, hole, RGN_DIFF);
        DeleteObject(hole);
        // The system owns the region once it is set.
        if (SetWindowRgn(window, shape, TRUE)) return 1;
        DeleteObject(shape);
        return 0;
    }
    if (verb == "cycle") return bringForwardInTurn(arguments);
    if (verb == "vanish-after-raise") {
        HWND window = windowArgument(arguments);
        vanishAfterRaise.insert(window);
        return IsWindow(window);
    }
    if (verb == "busy-shell") {
        HWND window = windowArgument(arguments);
        long refusals = 0;
        arguments >> refusals;
        busyShells[window].refusalsLeft = refusals;
        return IsWindow(window);
    }
    if (verb == "tray-requests") {
        HWND window = windowArgument(arguments);
        unsigned long kind = 0;
        arguments >> kind;
        return busyShells[window].received[kind];
    }
    if (verb == "close") return DestroyWindow(windowArgument(arguments));
    if (verb == "quit") {
        PostQuitMessage(0);
        return 1;
    }
    return 0;
}

LRESULT CALLBACK controlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        return runCommand(std::string(static_cast<const char*>(data->lpData), data->cbData));
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    InitializeCriticalSection(&hookLock);
    HANDLE hookReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD hookThreadId = 0;
    HANDLE hookThread = CreateThread(nullptr, 0, runForegroundHook, hookReady, 0, &hookThreadId);
    WaitForSingleObject(hookReady, 5000);

    WNDCLASSEXA controlClass{};
    controlClass.cbSize = sizeof controlClass;
    controlClass.lpfnWndProc = controlWindowProc;
    controlClass.hInstance = GetModuleHandleA(nullptr);
    controlClass.lpszClassName = controlClassName;
    RegisterClassExA(&controlClass);
    // Made last: once the driver finds it, every command works.
    const std::string title = "duskpane-target-" + std::to_string(GetCurrentProcessId());
    CreateWindowExA(0, controlClassName, title.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                    GetModuleHandleA(nullptr), nullptr);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    PostThreadMessageA(hookThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(hookThread, 2000);
    return 0;
}
