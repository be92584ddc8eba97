#pragma once
#include "platform/types.h"

namespace duskpane {

// Opens the backdrop mask window owned by `owner`, placed at the mask
// rectangle and filled as the effect mode says. Modal: the owner is disabled
// and a nested message loop runs until the window is closed.
void openBackdropWindow(WindowId owner, bool modal);
// Destroys the overlay, then the backdrop, whichever exist.
void destroyMaskWindows();
// Shows or hides the open mask windows.
void setMasksVisible(bool show);

}  // namespace duskpane
