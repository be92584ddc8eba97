#pragma once
#include <cstdint>

#include "mask/prepared_picture.h"
#include "platform/layered_surface.h"
#include "platform/types.h"

namespace duskpane {

// Turns a window into a per-pixel-alpha layered window and shows a prepared
// picture over all of it. Copying an instance copies the bound window;
// destroying one releases nothing (the window keeps what it was given).
class PngControl {
public:
    // Binds the window and makes it layered and nothing else. False when it
    // is no window.
    bool attach(WindowId window);
    // Hands the picture to the window manager for the bound window, which
    // keeps a copy; false when no window is bound or the picture is empty.
    // The constant alpha scales the whole picture over its own per-pixel alpha.
    bool setBackPicture(const PreparedPicture& picture, std::uint8_t constantAlpha = 255);
    bool isAttached() const;
    WindowId windowHandle() const { return window_; }

private:
    WindowId window_ = 0;
};

}  // namespace duskpane
