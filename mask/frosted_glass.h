#pragma once
#include <cstdint>

#include "mask/dwm_helper.h"
#include "mask/effect_plan.h"
#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// The Windows versions the blur knows how to ask for.
constexpr std::int32_t osClassVista = 8;
constexpr std::int32_t osClassSeven = 9;
constexpr std::int32_t osClassTenAndLater = 12;

// What the running Windows offers the frosted modes, asked once at start.
struct BlurSupport {
    std::int32_t osClass = 0;
    // Asked on Vista and 7 alone, where the blur works only while desktop
    // composition is on; false elsewhere, where nothing depends on it.
    bool compositionOn = false;
    bool operator==(const BlurSupport&) const = default;
};

// Classifies the Windows version and, on Vista and 7, asks the desktop window
// manager whether composition is on. Asked once, so a later switch of the
// theme leaves the effect as it was planned at start.
BlurSupport askBlurSupport(const DwmHelper& dwm);
// Vista and 7: the blur needs desktop composition.
bool blurNeedsComposition(std::int32_t osClass);

// The classification of the running Windows version.
std::int32_t classifyOs();
std::int32_t osClassForVersion(std::uint32_t major, std::uint32_t minor);

// Blurs what lies behind the window in the way given; Blur::None asks nothing.
void applyBlur(MaskState& mask, WindowId window, Blur blur);

}  // namespace duskpane
