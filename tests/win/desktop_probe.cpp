/*
 * Puts plain coloured windows on the real desktop, sends real mouse clicks at screen points and
 * waits for a pixel to take a colour. The windows share one class and one window procedure, which
 * paints each from the brush in its user data and counts its clicks in a map keyed by handle.
 * Clicks and repaints reach that procedure as messages, so a count moves only once the thread that
 * made the window has dispatched them.
 */
#include "tests/win/desktop_probe.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "tests/support/message_pump.h"
#include "tests/support/screen_pixels.h"

namespace duskpane::testing_win {

using test_support::pumpUntil;
using test_support::screenPixel;

namespace {

constexpr const char* standInClassName = "DuskpaneTestStandIn";
std::map<HWND, int> clickCounts;

LRESULT CALLBACK standInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) ++clickCounts[window];
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, reinterpret_cast<HBRUSH>(GetWindowLongPtrA(window, GWLP_USERDATA)));
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerStandInClass() {
    WNDCLASSEXA windowClass{};
    if (GetClassInfoExA(GetModuleHandleA(nullptr), standInClassName, &windowClass)) return;
    // No background brush is set for the class, since each window has its own colour and is filled
    // in standInProc.
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = standInProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = standInClassName;
    RegisterClassExA(&windowClass);
}

// The largest difference in one channel, not the sum: (10, 20, 30) against (13, 20, 25) gives 5.
int channelDistance(COLORREF a, COLORREF b) {
    const int red = std::abs(static_cast<int>(GetRValue(a)) - GetRValue(b));
    const int green = std::abs(static_cast<int>(GetGValue(a)) - GetGValue(b));
    const int blue = std::abs(static_cast<int>(GetBValue(a)) - GetBValue(b));
    return std::max(red, std::max(green, blue));
}

}  // namespace

StandInWindow::StandInWindow(const RECT& rect, COLORREF colour, DWORD exStyle) {
    registerStandInClass();
    window_ = CreateWindowExA(exStyle | WS_EX_TOOLWINDOW, standInClassName, "stand-in", WS_POPUP, rect.left,
                              rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // The brush must be in place before the window is shown, as the first erase already fills with
    // it.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(CreateSolidBrush(colour)));
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
}

StandInWindow::~StandInWindow() {
    // Read while the handle is still valid, but deleted only after the window that paints with it
    // is gone. The count goes too, because the system may reuse a handle.
    auto brush = reinterpret_cast<HBRUSH>(GetWindowLongPtrA(window_, GWLP_USERDATA));
    clickCounts.erase(window_);
    DestroyWindow(window_);
    DeleteObject(brush);
}

int StandInWindow::clicks() const {
    const auto found = clickCounts.find(window_);
    return found == clickCounts.end() ? 0 : found->second;
}

void clickAt(int x, int y) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        // Absolute coordinates divide the primary screen into 65536 steps, rounded to the nearest:
        // x = 110 at a width of 1920 gives 3755, where plain division would give 3754.
        input.mi.dx = (x * 65536 + width / 2) / width;
        input.mi.dy = (y * 65536 + height / 2) / height;
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof(INPUT));
}

// On a timeout the last colour read is returned, so the caller has to compare the result itself.
COLORREF awaitScreenPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs) {
    COLORREF last = CLR_INVALID;
    pumpUntil(
        [&] {
            // A failed read has to be ruled out by name: the channels of CLR_INVALID are all 255
            // and would pass for white.
            last = screenPixel(x, y);
            return last != CLR_INVALID && channelDistance(last, expected) <= tolerance;
        },
        timeoutMs);
    return last;
}

}  // namespace duskpane::testing_win
