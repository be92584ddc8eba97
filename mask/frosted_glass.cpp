#include "mask/frosted_glass.h"

#include "mask/effect_mode.h"
#include "platform/desktop_composition.h"
#include "platform/os_version.h"

namespace duskpane {

void applyCompositionRule(MaskState& mask, std::int32_t& effectMode) {
    mask.osClass = classifyOs();
    // Vista and 7 blur only while composition is on; it is asked once, so a
    // later switch of the theme leaves the mode as it was chosen here.
    const bool blurBehindSystem = mask.osClass == osClassVista || mask.osClass == osClassSeven;
    if (blurBehindSystem && !mask.dwmHelper.isCompositionEnabled()) {
        effectMode = modeWithoutBlur(effectMode);
    }
}

std::int32_t classifyOs() {
    const platform::OsVersion version = platform::processOsVersion();
    return osClassForVersion(version.major, version.minor);
}

std::int32_t osClassForVersion(std::uint32_t major, std::uint32_t minor) {
    if (major <= 4) return 4;
    if (major == 5) {
        switch (minor) {
        case 0: return 5;
        case 1: return 6;
        case 2: return 7;
        default: return osClassTenAndLater;
        }
    }
    if (major == 6) {
        switch (minor) {
        case 0: return osClassVista;
        case 1: return osClassSeven;
        case 2: return 10;
        case 3: return 11;
        case 4: return osClassTenAndLater;
        default: return 0;
        }
    }
    return osClassTenAndLater;
}

std::int32_t modeWithoutBlur(std::int32_t mode) {
    switch (mode) {
    case FrostedMask:
    case PlainFrosted:
        return PlainMask;
    case ImageFrosted:
        return ImageMask;
    case VideoFrosted:
        return VideoMask;
    default:
        return mode;
    }
}

void applyBlur(MaskState& effect, WindowId window) {
    if (effect.osClass == osClassVista || effect.osClass == osClassSeven) {
        platform::BlurBehindRecord& record = effect.blurBehindRecord;
        record.enable = 1;
        record.flags = platform::blurBehindEnable | platform::blurBehindRegion;
        platform::enableBlurBehindWindow(window, record);
    } else if (effect.osClass == osClassTenAndLater) {
        platform::AccentPolicy accent;
        accent.accentState = platform::accentEnableBlurBehind;
        platform::WindowCompositionAttributeData data;
        data.attribute = platform::windowCompositionAccentPolicy;
        data.data = &accent;
        data.sizeOfData = sizeof accent;
        platform::setWindowCompositionAttribute(window, data);
    }
}

}  // namespace duskpane
