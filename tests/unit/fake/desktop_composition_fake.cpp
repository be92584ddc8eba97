#include "platform/desktop_composition.h"
#include "platform/os_version.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/mask_fake.h"

namespace duskpane::platform {

using fake::maskFake;
using fake::record;
using fake::windowLabel;

OsVersion processOsVersion() { return maskFake().osVersion; }

void enableBlurBehindWindow(WindowId window, const BlurBehindRecord& blur) {
    record("enableBlurBehindWindow " + windowLabel(window) + " flags=" + std::to_string(blur.flags) +
           " enable=" + std::to_string(blur.enable) + " region=" + std::to_string(blur.blurRegion) +
           " transition=" + std::to_string(blur.transitionOnMaximized));
}

void dwmIsCompositionEnabled(std::int32_t& enabled) {
    record("dwmIsCompositionEnabled");
    if (!maskFake().compositionCallFails) enabled = maskFake().compositionAnswer;
}

void setWindowCompositionAttribute(WindowId window, WindowCompositionAttributeData& data) {
    std::string accent = "none";
    if (data.data != nullptr && data.sizeOfData == sizeof(AccentPolicy)) {
        const auto* policy = static_cast<const AccentPolicy*>(data.data);
        accent = std::to_string(policy->accentState) + "," + std::to_string(policy->accentFlags) + "," +
                 std::to_string(policy->gradientColour) + "," + std::to_string(policy->animationId);
    }
    record("setWindowCompositionAttribute " + windowLabel(window) + " attribute=" + std::to_string(data.attribute) +
           " size=" + std::to_string(data.sizeOfData) + " accent=" + accent);
}

}  // namespace duskpane::platform
