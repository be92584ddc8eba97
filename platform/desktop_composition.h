#pragma once
// The desktop window manager's blur, as the program asks for it. The records
// are laid out exactly as the system reads them on the 32-bit target; they are
// declared here once and nowhere else.
#include <cstdint>

#include "platform/types.h"

namespace duskpane::platform {

// dwmapi's DWM_BLURBEHIND (Vista and 7).
struct BlurBehindRecord {
    std::uint32_t flags = 0;           // dwFlags
    std::int32_t enable = 0;           // fEnable
    std::uintptr_t blurRegion = 0;     // hRgnBlur; 0 blurs the whole client area
    std::int32_t transitionOnMaximized = 0;
};
constexpr std::uint32_t blurBehindEnable = 1;  // DWM_BB_ENABLE
constexpr std::uint32_t blurBehindRegion = 2;  // DWM_BB_BLURREGION

// Windows 10 and later have no documented blur for a top-level window. The
// shell's own translucent surfaces use user32's exported but undocumented
// SetWindowCompositionAttribute with an "accent policy"; these two records are
// what that export reads. The field names are ours; only the layout matters.
struct AccentPolicy {
    std::uint32_t accentState = 0;
    std::uint32_t accentFlags = 0;
    std::uint32_t gradientColour = 0;
    std::uint32_t animationId = 0;
};
constexpr std::uint32_t accentEnableBlurBehind = 3;

struct WindowCompositionAttributeData {
    std::uint32_t attribute = 0;
    void* data = nullptr;
    std::uint32_t sizeOfData = 0;
};
constexpr std::uint32_t windowCompositionAccentPolicy = 19;

// Each resolved by name at its first call; the result is not looked at.
void enableBlurBehindWindow(WindowId window, const BlurBehindRecord& record);
// DwmIsCompositionEnabled writes into `enabled`; a failing call may leave it as it was.
void dwmIsCompositionEnabled(std::int32_t& enabled);
void setWindowCompositionAttribute(WindowId window, WindowCompositionAttributeData& data);

}  // namespace duskpane::platform
