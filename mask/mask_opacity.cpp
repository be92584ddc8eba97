#include "mask/mask_opacity.h"

#include <algorithm>
#include <cmath>

#include "mask/layered_picture.h"
#include "platform/mask_window.h"

namespace duskpane {

void setMasksOpacityFraction(MaskState& mask, double fraction) {
    mask.opacityFraction = std::clamp(fraction, 0.0, 1.0);
    if (mask.plan.screens.empty()) return;
    const ScreenMasks& screen = mask.plan.screens.front();
    const auto apply = [&mask](WindowId window, const MaskLayer& layer) {
        if (window == 0) return;
        if (layer.picture) {
            showBackdropPicture(mask);
        } else if (layer.finish == MaskLayer::Finish::ConstantAlpha) {
            platform::setLayeredWindowAlpha(window, alphaAtFraction(layer.alpha, mask.opacityFraction));
        }
    };
    apply(mask.backdropWindow, screen.backdrop);
    if (screen.overlay) apply(mask.overlayWindow, *screen.overlay);
}

std::uint8_t alphaAtFraction(std::uint8_t alpha, double fraction) {
    return static_cast<std::uint8_t>(std::lround(alpha * std::clamp(fraction, 0.0, 1.0)));
}

}  // namespace duskpane
