#include "mask/mask_windows.h"

#include "app/process_state.h"
#include "platform/window.h"

namespace duskpane {

void openBackdropWindow(WindowId, bool) {}

void destroyMaskWindows() {
    EffectState& effect = processState().effect;
    for (WindowId* window : {&effect.overlayWindow, &effect.backdropWindow}) {
        if (*window != 0) platform::destroyWindow(*window);
        *window = 0;
    }
}

void setMasksVisible(bool) {}

}  // namespace duskpane
