#pragma once
#include <string>

#include "platform/layered_surface.h"
#include "platform/types.h"

namespace duskpane {

// Turns a window into a per-pixel-alpha layered window and shows a picture
// stretched over all of it. Copying an instance copies the bound window;
// destroying one releases nothing (the window keeps what it was given).
class PngControl {
public:
    // Binds the window, makes it layered and nothing else, gives it the hidden
    // caret and, once per window, the blink timer. False when it is no window.
    bool attach(WindowId window);
    // Decodes the bytes and shows them (of an animation, its first frame along
    // the dimension given); false when they do not decode or no window is
    // bound. The bytes are not kept.
    bool setBackPng(const std::string& pictureBytes, const Guid& frameDimensionTime);
    // Shows the picture, which the bound window then owns.
    bool setBackImage(platform::PictureId picture);
    bool isAttached() const;
    WindowId windowHandle() const { return window_; }

private:
    WindowId window_ = 0;
};

}  // namespace duskpane
