#pragma once
// State of the fake desktop composition: what DwmIsCompositionEnabled answers.
#include <cstdint>

namespace duskpane::fake {

struct DesktopCompositionFake {
    // What DwmIsCompositionEnabled writes; nothing when the call fails.
    std::int32_t compositionAnswer = 1;
    bool compositionCallFails = false;
};

DesktopCompositionFake& desktopCompositionFake();
void resetDesktopCompositionFake();

}  // namespace duskpane::fake
