#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

// How a mask window looks when it is created; the values are the program's choice.
struct MaskWindowLayout {
    std::string title;
    int width = 0;
    int height = 0;
    std::uint32_t backgroundColour = 0;  // COLORREF
};

struct MaskWindowHandlers {
    std::function<void(WindowId)> created;  // after creation, before the window is first shown
    std::function<void()> destroying;       // WM_DESTROY, while the handle is still valid
};

enum class Opening {
    Modeless,
    // The owner is disabled and a nested message loop runs until the window is
    // destroyed; the owner is enabled again when it is.
    Modal,
};

// A borderless pop-up owned by `owner`, centred on the primary screen, no
// taskbar button. Runs `created`, then shows the window without activating it.
void openMaskWindow(WindowId owner, Opening opening, const MaskWindowLayout& layout, MaskWindowHandlers handlers);
// The colour the window's background is erased with; repaints it.
void setMaskBackground(WindowId window, std::uint32_t colour);

std::int32_t windowExStyle(WindowId window);
void setWindowExStyle(WindowId window, std::int32_t exStyle);
// SetLayeredWindowAttributes with colour key 0 and LWA_ALPHA; the low 8 bits
// of `alpha` are the alpha.
void setLayeredWindowAlpha(WindowId window, std::int32_t alpha);

void setWindowProperty(WindowId window, const char* name, std::intptr_t value);
std::intptr_t windowProperty(WindowId window, const char* name);
void removeWindowProperty(WindowId window, const char* name);

// Shows without activating (SW_SHOWNA), or hides (SW_HIDE).
void showWindow(WindowId window, bool show);
// To the top or the bottom of the z-order, without moving, sizing or activating it.
void placeWindowAtTop(WindowId window);
void placeWindowAtBottom(WindowId window);

}  // namespace duskpane::platform
