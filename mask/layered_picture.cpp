#include "mask/layered_picture.h"

#include "mask/alpha.h"
#include "mask/picture_preparation.h"
#include "mask/png_control.h"

namespace duskpane {

void showBackdropPicture(MaskState& mask, std::size_t screen, PixelSize size) {
    ScreenWindows& windows = mask.screens[screen];
    // A rebuilt effect brings a new backdrop window; the old binding died with the old one.
    if (!windows.backdropSurface.isAttached()) windows.backdropSurface.attach(windows.backdropWindow);
    if (const PreparedPicture* picture = preparedPictureAt(mask, size)) {
        windows.backdropSurface.setBackPicture(*picture, alphaAtFraction(255, mask.opacityFraction));
    }
}

}  // namespace duskpane
