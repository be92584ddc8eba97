#include "tests/win/desktop_probe.h"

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

// The GDI+ flat API, only for writing the screenshots.
struct GdiplusStartupInput {
    UINT32 version = 1;
    void* debugCallback = nullptr;
    BOOL suppressBackgroundThread = FALSE;
    BOOL suppressExternalCodecs = FALSE;
};
using StartupFunction = int(WINAPI*)(ULONG_PTR*, const GdiplusStartupInput*, void*);
using FromHbitmapFunction = int(WINAPI*)(HBITMAP, HPALETTE, void**);
using SaveFunction = int(WINAPI*)(void*, const WCHAR*, const CLSID*, const void*);
using DisposeFunction = int(WINAPI*)(void*);

template <typename FunctionPointer>
FunctionPointer procedure(HMODULE module, const char* name) {
    return reinterpret_cast<FunctionPointer>(reinterpret_cast<void*>(GetProcAddress(module, name)));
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

std::vector<std::uint32_t> screenArea(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
        SelectObject(memory, previous);
        const auto* first = static_cast<const std::uint32_t*>(bits);
        pixels.assign(first, first + width * height);
        for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

int differingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.empty() || a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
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

void saveScreenshot(const std::string& name) {
    char folder[MAX_PATH] = {};
    if (GetEnvironmentVariableA("DUSKPANE_SCREENSHOT_DIR", folder, MAX_PATH) == 0) return;
    HMODULE gdiplus = LoadLibraryA("gdiplus.dll");
    if (!gdiplus) return;
    const auto startup = procedure<StartupFunction>(gdiplus, "GdiplusStartup");
    const auto fromHbitmap = procedure<FromHbitmapFunction>(gdiplus, "GdipCreateBitmapFromHBITMAP");
    const auto save = procedure<SaveFunction>(gdiplus, "GdipSaveImageToFile");
    const auto dispose = procedure<DisposeFunction>(gdiplus, "GdipDisposeImage");
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    if (!startup || !fromHbitmap || !save || !dispose || startup(&token, &input, nullptr) != 0) return;

    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    SelectObject(memory, previous);

    void* image = nullptr;
    if (fromHbitmap(bitmap, nullptr, &image) == 0) {
        // The PNG encoder of GDI+.
        const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
        const std::string path = std::string(folder) + "\\" + name + ".png";
        wchar_t widePath[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH);
        save(image, widePath, &png, nullptr);
        dispose(image);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

}  // namespace duskpane::testing_win
