#include "mask/dwm_helper.h"

#include <cstdint>

#include "platform/desktop_composition.h"

namespace duskpane {

bool DwmHelper::isCompositionEnabled() const {
    std::int32_t enabled = 0;
    platform::dwmIsCompositionEnabled(enabled);
    // A BOOL: only bit 0 is taken as the answer.
    return (enabled & 1) != 0;
}

}  // namespace duskpane
