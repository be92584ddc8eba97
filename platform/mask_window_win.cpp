#include <windows.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/mask_window.h"
#include "platform/scoped_handles.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

namespace {

constexpr const char* maskClassName = "DuskpaneMaskWindow";

struct MaskWindowRecord {
    MaskWindowHandlers handlers;
    COLORREF background = 0;
    HWND modalOwner = nullptr;  // enabled again when the window goes
};

// The open mask windows; at most two exist at a time.
std::map<HWND, MaskWindowRecord> maskWindows;


void eraseWithBackground(HWND window, HDC dc) {
    const auto found = maskWindows.find(window);
    RECT client{};
    GetClientRect(window, &client);
    ScopedGdiObject<HBRUSH> brush(CreateSolidBrush(found == maskWindows.end() ? 0 : found->second.background));
    FillRect(dc, &client, brush.get());
}

LRESULT CALLBACK maskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        eraseWithBackground(window, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_DESTROY: {
        const auto found = maskWindows.find(window);
        if (found == maskWindows.end()) break;
        MaskWindowRecord record = std::move(found->second);
        maskWindows.erase(found);
        // Before anything else can take the activation, as a dialog box does.
        if (record.modalOwner) EnableWindow(record.modalOwner, TRUE);
        if (record.handlers.destroying) record.handlers.destroying();
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerMaskClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    if (GetClassInfoExA(instance, maskClassName, &windowClass)) return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = maskWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = maskClassName;
    RegisterClassExA(&windowClass);
}

// A nested loop like a modal dialog's: it ends when the window is gone. A
// WM_QUIT met on the way is posted again for the loop outside.
void runModalLoop(HWND window) {
    MSG message;
    while (IsWindow(window)) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1) return;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace

void openMaskWindow(WindowId owner, Opening opening, const MaskWindowLayout& layout, MaskWindowHandlers handlers) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    registerMaskClass(instance);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - layout.width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - layout.height) / 2;
    // Children clipped: the video player draws into a child window of its own.
    HWND window = CreateWindowExA(0, maskClassName, layout.title.c_str(), WS_POPUP | WS_CLIPCHILDREN, left, top,
                                  layout.width, layout.height, toHwnd(owner), nullptr, instance, nullptr);
    if (!window) return;

    MaskWindowRecord& record = maskWindows[window];
    record.background = layout.backgroundColour;
    record.handlers = std::move(handlers);
    if (opening == Opening::Modal) {
        record.modalOwner = toHwnd(owner);
        EnableWindow(record.modalOwner, FALSE);
    }
    // Copied: the handler may open another mask window, which changes the map.
    const auto created = record.handlers.created;
    if (created) created(toWindowId(window));

    // A mask must never take the activation from the window the user works in.
    if (IsWindow(window)) ShowWindow(window, SW_SHOWNOACTIVATE);
    if (opening == Opening::Modal) runModalLoop(window);
}

void setMaskBackground(WindowId window, std::uint32_t colour) {
    const auto found = maskWindows.find(toHwnd(window));
    if (found == maskWindows.end()) return;
    found->second.background = colour;
    InvalidateRect(toHwnd(window), nullptr, TRUE);
}

std::int32_t windowExStyle(WindowId window) {
    return static_cast<std::int32_t>(GetWindowLongA(toHwnd(window), GWL_EXSTYLE));
}

void setWindowExStyle(WindowId window, std::int32_t exStyle) { SetWindowLongA(toHwnd(window), GWL_EXSTYLE, exStyle); }

void setLayeredWindowAlpha(WindowId window, std::int32_t alpha) {
    SetLayeredWindowAttributes(toHwnd(window), 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

void setWindowProperty(WindowId window, const char* name, std::intptr_t value) {
    SetPropA(toHwnd(window), name, reinterpret_cast<HANDLE>(value));
}

std::intptr_t windowProperty(WindowId window, const char* name) {
    return reinterpret_cast<std::intptr_t>(GetPropA(toHwnd(window), name));
}

void removeWindowProperty(WindowId window, const char* name) { RemovePropA(toHwnd(window), name); }

namespace {

// The window and the pop-ups it owns, front to back, each with the window
// directly above it.
std::vector<std::pair<HWND, HWND>> placesOfFamily(HWND window) {
    std::vector<std::pair<HWND, HWND>> places;
    for (HWND other = GetTopWindow(nullptr); other; other = GetWindow(other, GW_HWNDNEXT)) {
        if (other == window || GetWindow(other, GW_OWNER) == window) {
            places.emplace_back(other, GetWindow(other, GW_HWNDPREV));
        }
    }
    return places;
}

}  // namespace

// SW_SHOW would activate the mask and take the keyboard from the window the
// user just brought forward, wherever our process holds the foreground (and
// always under Wine, whose foreground rules are looser). ShowWindow also moves
// a window it hides or shows to the top of the z-order, and Wine moves the
// pop-ups a window owns (the backdrop's overlay) to the top whenever it shows
// or hides the window, even when asked to keep the order: masks hidden and
// shown again would come back above the window in front instead of where they
// were, beneath it. So each is put back where it was. A window already shown
// or hidden is left alone, as ShowWindow would leave it.
void showWindow(WindowId window, bool show) {
    HWND hwnd = toHwnd(window);
    if ((IsWindowVisible(hwnd) != FALSE) == show) return;
    const auto places = placesOfFamily(hwnd);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    for (const auto& [member, above] : places) {
        if (GetWindow(member, GW_HWNDPREV) == above) continue;
        SetWindowPos(member, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
}

void placeWindowAtTop(WindowId window) {
    SetWindowPos(toHwnd(window), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void placeWindowAtBottom(WindowId window) {
    SetWindowPos(toHwnd(window), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

}  // namespace duskpane::platform
