#include <windows.h>
#include <dwmapi.h>

#include <cstddef>

#include "platform/desktop_composition.h"
#include "platform/optional_library.h"

namespace duskpane::platform {

static_assert(sizeof(BlurBehindRecord) == sizeof(DWM_BLURBEHIND));
static_assert(offsetof(BlurBehindRecord, blurRegion) == offsetof(DWM_BLURBEHIND, hRgnBlur));
static_assert(sizeof(AccentPolicy) == 16);
static_assert(sizeof(WindowCompositionAttributeData) == 12);

namespace {

using EnableBlurBehindFunction = HRESULT(WINAPI*)(HWND, const BlurBehindRecord*);
using IsCompositionEnabledFunction = HRESULT(WINAPI*)(BOOL*);
using SetCompositionAttributeFunction = BOOL(WINAPI*)(HWND, WindowCompositionAttributeData*);

HWND toHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }

}  // namespace

void enableBlurBehindWindow(WindowId window, const BlurBehindRecord& record) {
    static const auto enableBlurBehind = requireFunctionAs<EnableBlurBehindFunction>(
        "dwmapi.dll", "DwmEnableBlurBehindWindow", LibrarySource::System);
    enableBlurBehind(toHwnd(window), &record);
}

void dwmIsCompositionEnabled(std::int32_t& enabled) {
    static const auto isCompositionEnabled = requireFunctionAs<IsCompositionEnabledFunction>(
        "dwmapi.dll", "DwmIsCompositionEnabled", LibrarySource::System);
    static_assert(sizeof(BOOL) == sizeof enabled);
    isCompositionEnabled(reinterpret_cast<BOOL*>(&enabled));
}

void setWindowCompositionAttribute(WindowId window, WindowCompositionAttributeData& data) {
    static const auto setCompositionAttribute = requireFunctionAs<SetCompositionAttributeFunction>(
        "user32.dll", "SetWindowCompositionAttribute", LibrarySource::System);
    setCompositionAttribute(toHwnd(window), &data);
}

}  // namespace duskpane::platform
