#include "mask/layered_picture.h"

#include "mask/mask_opacity.h"
#include "mask/png_control.h"

namespace duskpane {

void showBackdropPicture(MaskState& effect) {
    // A rebuilt effect brings a new backdrop window; the old binding died with the old one.
    if (!effect.backdropSurface.isAttached()) effect.backdropSurface.attach(effect.backdropWindow);
    effect.backdropSurface.setBackPicture(effect.preparedPicture, alphaAtFraction(255, effect.opacityFraction));
}

}  // namespace duskpane
