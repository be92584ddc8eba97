#pragma once

namespace duskpane {

// Destroys the overlay, then the backdrop, whichever exist.
void destroyMaskWindows();

}  // namespace duskpane
