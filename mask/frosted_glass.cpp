/*
 * Classifies the running Windows version for the blur and switches the blur on for a window. The
 * version is reduced to a class number, from which askBlurSupport tells whether the composition
 * question is needed. applyBlur takes a way already chosen and does not look at the class itself.
 */
#include "mask/frosted_glass.h"

#include "platform/desktop_composition.h"
#include "platform/os_version.h"

namespace duskpane {

BlurSupport askBlurSupport(const DwmHelper& dwm) {
    BlurSupport support;
    support.osClass = classifyOs();
    if (blurNeedsComposition(support.osClass)) support.compositionOn = dwm.isCompositionEnabled();
    return support;
}

bool blurNeedsComposition(std::int32_t osClass) { return osClass == osClassVista || osClass == osClassSeven; }

std::int32_t classifyOs() {
    const platform::OsVersion version = platform::processOsVersion();
    return osClassForVersion(version.major, version.minor);
}

std::int32_t osClassForVersion(std::uint32_t major, std::uint32_t minor) {
    // Version 5.1 gives 6, 6.1 gives 9, and 10.0 passes all three tests and gives 12.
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

void applyBlur(MaskState& effect, WindowId window, Blur blur) {
    if (blur == Blur::BlurBehind) {
        // The record is kept in the mask state between calls, so enable and flags are set anew
        // each time.
        platform::BlurBehindRecord& record = effect.blurBehindRecord;
        record.enable = 1;
        record.flags = platform::blurBehindEnable | platform::blurBehindRegion;
        platform::enableBlurBehindWindow(window, record);
    } else if (blur == Blur::AccentPolicy) {
        platform::AccentPolicy accent;
        accent.accentState = platform::accentEnableBlurBehind;
        platform::WindowCompositionAttributeData data;
        data.attribute = platform::windowCompositionAccentPolicy;
        // The data only points at `accent`, a local, so the call has to be made before this block
        // ends.
        data.data = &accent;
        data.sizeOfData = sizeof accent;
        platform::setWindowCompositionAttribute(window, data);
    }
}

}  // namespace duskpane
