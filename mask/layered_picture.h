#pragma once

namespace duskpane {

// Shows the prepared picture on the backdrop window as a per-pixel-alpha layered picture.
void showBackdropPicture();

}  // namespace duskpane
