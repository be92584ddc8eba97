#include "tests/win/desktop_probe.h"

#include "tests/win/screen_capture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace duskpane::testing_win {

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
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = standInProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = standInClassName;
    RegisterClassExA(&windowClass);
}

int channelDistance(COLORREF a, COLORREF b) {
    const int red = std::abs(static_cast<int>(GetRValue(a)) - GetRValue(b));
    const int green = std::abs(static_cast<int>(GetGValue(a)) - GetGValue(b));
    const int blue = std::abs(static_cast<int>(GetBValue(a)) - GetBValue(b));
    return std::max(red, std::max(green, blue));
}

}  // namespace

bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void pumpFor(DWORD milliseconds) { pumpUntil([] { return false; }, milliseconds); }

StandInWindow::StandInWindow(const RECT& rect, COLORREF colour, DWORD exStyle) {
    registerStandInClass();
    window_ = CreateWindowExA(exStyle | WS_EX_TOOLWINDOW, standInClassName, "stand-in", WS_POPUP, rect.left,
                              rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(CreateSolidBrush(colour)));
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
}

StandInWindow::~StandInWindow() {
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
        input.mi.dx = (x * 65536 + width / 2) / width;
        input.mi.dy = (y * 65536 + height / 2) / height;
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof(INPUT));
}

COLORREF screenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

COLORREF awaitScreenPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs) {
    COLORREF last = CLR_INVALID;
    pumpUntil(
        [&] {
            last = screenPixel(x, y);
            return last != CLR_INVALID && channelDistance(last, expected) <= tolerance;
        },
        timeoutMs);
    return last;
}

std::string colourText(COLORREF colour) {
    char text[48];
    std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

int changedPixelsOver(const RECT& area, DWORD apartMs) {
    const ScreenCapture first = captureScreen(area);
    pumpFor(apartMs);
    const ScreenCapture second = captureScreen(area);
    int count = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i) count += first.pixels[i] != second.pixels[i];
    return count;
}

std::vector<HWND> zOrder() {
    std::vector<HWND> windows;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        windows.push_back(window);
    }
    return windows;
}

int zOrderIndex(HWND window) {
    const std::vector<HWND> windows = zOrder();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i] == window) return static_cast<int>(i);
    }
    return -1;
}

void saveScreen(const std::string& name) {
    saveScreenshot(captureScreen(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}), name);
}

}  // namespace duskpane::testing_win
