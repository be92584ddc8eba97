/*
 * Passes the program's own composition records to functions looked up at run time, after checking
 * at compile time that their layout is the one the system reads.
 */
#include <windows.h>
#include <dwmapi.h>

#include <cstddef>

#include "platform/desktop_composition.h"
#include "platform/optional_functions.h"
#include "platform/window_handle.h"

namespace duskpane::platform {

static_assert(sizeof(BlurBehindRecord) == sizeof(DWM_BLURBEHIND));
static_assert(offsetof(BlurBehindRecord, blurRegion) == offsetof(DWM_BLURBEHIND, hRgnBlur));
static_assert(sizeof(AccentPolicy) == 16);
// 4 + 4 + 4 bytes holds only with 4-byte pointers: a 64-bit build pads this record to 24 and stops
// here.
static_assert(sizeof(WindowCompositionAttributeData) == 12);

void enableBlurBehindWindow(WindowId window, const BlurBehindRecord& record) {
    optional::DwmEnableBlurBehindWindow()(toHwnd(window), &record);
}

void dwmIsCompositionEnabled(std::int32_t& enabled) {
    static_assert(sizeof(BOOL) == sizeof enabled);
    optional::DwmIsCompositionEnabled()(reinterpret_cast<BOOL*>(&enabled));
}

void setWindowCompositionAttribute(WindowId window, WindowCompositionAttributeData& data) {
    optional::SetWindowCompositionAttribute()(toHwnd(window), &data);
}

}  // namespace duskpane::platform
