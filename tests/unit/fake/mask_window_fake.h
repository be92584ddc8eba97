#pragma once
// State of the fake mask windows: the windows open, with their handlers,
// styles and properties, and the order they were opened in.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/mask_window.h"
#include "platform/types.h"

namespace duskpane::fake {

struct FakeMaskWindow {
    WindowId owner = 0;
    platform::MaskWindowHandlers handlers;
    std::int32_t exStyle = 0;
    std::map<std::string, std::intptr_t> properties;
    bool visible = true;  // opened shown, as the real ones are
};

struct MaskWindowFake {
    std::map<WindowId, FakeMaskWindow> windows;  // the mask windows not yet destroyed
    std::vector<WindowId> opened;                // every mask window, in the order opened
};

MaskWindowFake& maskWindowFake();
void resetMaskWindowFake();

// "host" for the fake's host window, "maskN" for the Nth mask window opened.
std::string windowLabel(WindowId window);

}  // namespace duskpane::fake
