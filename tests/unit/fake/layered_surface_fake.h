#pragma once
// State of the fake layered surface: window properties and the surfaces made.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/layered_surface.h"
#include "platform/types.h"

namespace duskpane::fake {

struct LayeredSurfaceFake {
    std::map<std::pair<WindowId, std::string>, std::uintptr_t> properties;
    platform::SurfaceId nextSurface = 0x700;
    std::map<platform::SurfaceId, std::vector<std::uint8_t>> liveSurfaces;  // made and not yet released
    bool surfacesFail = false;  // as when the memory for one is not there
};

LayeredSurfaceFake& layeredSurfaceFake();
void resetLayeredSurfaceFake();

}  // namespace duskpane::fake
