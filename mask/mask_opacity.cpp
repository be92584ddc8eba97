/*
 * Puts one fade fraction onto the open mask windows. The plan tells how a layer carries its alpha,
 * the state which window shows it, and both lists are walked by the same index.
 */
#include "mask/mask_opacity.h"

#include <algorithm>

#include "mask/alpha.h"
#include "mask/layered_picture.h"
#include "mask/picture_preparation.h"
#include "platform/mask_window.h"

namespace duskpane {

void setMasksOpacityFraction(MaskState& mask, double fraction) {
    mask.opacityFraction = std::clamp(fraction, 0.0, 1.0);
    // The lengths can differ: destroyMaskWindows empties the window list but leaves the plan.
    const std::size_t count = std::min(mask.plan.screens.size(), mask.screens.size());
    for (std::size_t index = 0; index < count; ++index) {
        const ScreenMasks& planned = mask.plan.screens[index];
        const ScreenWindows& windows = mask.screens[index];
        const auto apply = [&](WindowId window, const MaskLayer& layer) {
            if (window == 0) return;
            if (layer.picture) {
                showBackdropPicture(mask, index, pictureSizeOf(planned.rect));
            } else if (layer.finish == MaskLayer::Finish::ConstantAlpha) {
                // Scaled from the plan's alpha, not the window's present one, so steps do not
                // compound: 204 at 0.5 gives 102 each time.
                platform::setLayeredWindowAlpha(window, alphaAtFraction(layer.alpha, mask.opacityFraction));
            }
        };
        apply(windows.backdropWindow, planned.backdrop);
        if (planned.overlay) apply(windows.overlayWindow, *planned.overlay);
    }
}

}  // namespace duskpane
