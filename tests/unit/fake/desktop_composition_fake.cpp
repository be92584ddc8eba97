/*
 * Replaces the desktop composition calls with ones that write their arguments into the shared call
 * record, where a test can compare them as text. Only dwmIsCompositionEnabled gives an answer,
 * taken from state that a test sets beforehand and resets afterwards.
 */
#include "tests/unit/fake/desktop_composition_fake.h"

#include <string>

#include "platform/desktop_composition.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/mask_window_fake.h"

namespace duskpane::fake {

DesktopCompositionFake& desktopCompositionFake() { return lastingState<DesktopCompositionFake>(); }
void resetDesktopCompositionFake() { desktopCompositionFake() = DesktopCompositionFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::desktopCompositionFake;
using fake::record;
using fake::windowLabel;

void enableBlurBehindWindow(WindowId window, const BlurBehindRecord& blur) {
    record("enableBlurBehindWindow " + windowLabel(window) + " flags=" + std::to_string(blur.flags) +
           " enable=" + std::to_string(blur.enable) + " region=" + std::to_string(blur.blurRegion) +
           " transition=" + std::to_string(blur.transitionOnMaximized));
}

void dwmIsCompositionEnabled(std::int32_t& enabled) {
    record("dwmIsCompositionEnabled");
    // A failing call leaves the caller's variable untouched, so the value it held before the call
    // is what the caller goes on with.
    if (!desktopCompositionFake().compositionCallFails) enabled = desktopCompositionFake().compositionAnswer;
}

void setWindowCompositionAttribute(WindowId window, WindowCompositionAttributeData& data) {
    std::string accent = "none";
    // The data is read as an AccentPolicy only when its size matches exactly; otherwise the record
    // says "none". A policy with state 3 and zeros elsewhere appears as accent=3,0,0,0.
    if (data.data != nullptr && data.sizeOfData == sizeof(AccentPolicy)) {
        const auto* policy = static_cast<const AccentPolicy*>(data.data);
        accent = std::to_string(policy->accentState) + "," + std::to_string(policy->accentFlags) + "," +
                 std::to_string(policy->gradientColour) + "," + std::to_string(policy->animationId);
    }
    record("setWindowCompositionAttribute " + windowLabel(window) + " attribute=" + std::to_string(data.attribute) +
           " size=" + std::to_string(data.sizeOfData) + " accent=" + accent);
}

}  // namespace duskpane::platform
