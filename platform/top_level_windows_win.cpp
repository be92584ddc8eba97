#include <windows.h>

#include <vector>

#include "platform/top_level_windows.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

ScreenRect windowRect(WindowId window) {
    RECT rect{};
    if (!GetWindowRect(toHwnd(window), &rect)) return ScreenRect{};
    return ScreenRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void moveWindow(WindowId window, int left, int top, int width, int height) {
    MoveWindow(toHwnd(window), left, top, width, height, TRUE);
}

void destroyWindow(WindowId window) { DestroyWindow(toHwnd(window)); }

bool windowExists(WindowId window) { return IsWindow(toHwnd(window)) != FALSE; }

void setWindowTimer(WindowId window, unsigned timerId, unsigned periodMs) {
    if (periodMs == 0) {
        KillTimer(toHwnd(window), timerId);
    } else {
        SetTimer(toHwnd(window), timerId, periodMs, nullptr);
    }
}

namespace {
constexpr int classNameBufferSize = 50;
}  // namespace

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

bool windowVisible(WindowId window) { return IsWindowVisible(toHwnd(window)) != FALSE; }

bool windowMinimised(WindowId window) { return IsIconic(toHwnd(window)) != FALSE; }

void restoreMinimised(WindowId window) { OpenIcon(toHwnd(window)); }

void showNotTopmost(WindowId window) {
    SetWindowPos(toHwnd(window), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void raiseToTop(WindowId window) { SetWindowPos(toHwnd(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

WindowId nextTopLevelWindow(WindowId after) {
    return toWindowId(FindWindowExA(nullptr, toHwnd(after), nullptr, nullptr));
}

std::uint32_t windowProcessId(WindowId window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(toHwnd(window), &processId);
    return processId;
}

WindowId rootOwnerWindow(WindowId window) {
    HWND root = GetAncestor(toHwnd(window), GA_ROOTOWNER);
    // Windows answers NULL for a window that is gone; Wine 10 hands the dead handle back.
    return IsWindow(root) ? toWindowId(root) : 0;
}

namespace {
constexpr UINT keepPlaceAndActivation = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;

bool isTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Some window managers (Wine's among them) turn an owned pop-up topmost along
// with its owner but then keep it where it is when it is made not topmost
// while its owner lies directly beneath it, so it would stay above every
// window. Moving the owner away for a moment lets the pop-up go to the top
// of the ordinary windows; the owner then goes back directly beneath it.
// This cannot hang on what lies beneath the pop-up afterwards: on a busy
// machine Wine slips its hidden IME window in between during the refused
// call, and the pop-up was left topmost over the window in front.
void dropTopmostAboveOwner(HWND window) {
    HWND owner = GetWindow(window, GW_OWNER);
    if (!owner) return;
    SetWindowPos(owner, HWND_BOTTOM, 0, 0, 0, 0, keepPlaceAndActivation);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keepPlaceAndActivation);
    SetWindowPos(owner, window, 0, 0, 0, 0, keepPlaceAndActivation);
}

}  // namespace

void setTopmost(WindowId window, bool topmost) {
    HWND hwnd = toHwnd(window);
    SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, keepPlaceAndActivation);
    if (!topmost && isTopmost(hwnd)) dropTopmostAboveOwner(hwnd);
}

bool raiseWithoutActivating(WindowId window) {
    return SetWindowPos(toHwnd(window), HWND_TOP, 0, 0, 0, 0, keepPlaceAndActivation) != FALSE;
}

bool placeBeneath(WindowId window, WindowId above) {
    return SetWindowPos(toHwnd(window), toHwnd(above), 0, 0, 0, 0, keepPlaceAndActivation) != FALSE;
}

void raiseWithoutActivatingOrWaiting(WindowId window) {
    SetWindowPos(toHwnd(window), HWND_TOP, 0, 0, 0, 0, keepPlaceAndActivation | SWP_ASYNCWINDOWPOS);
}

void flashCaption(WindowId window) { FlashWindow(toHwnd(window), TRUE); }

WindowId foregroundWindow() { return toWindowId(GetForegroundWindow()); }
WindowId desktopWindow() { return toWindowId(GetDesktopWindow()); }
WindowId shellWindow() { return toWindowId(GetShellWindow()); }

}  // namespace duskpane::platform
