#pragma once
// State of the fake layered surface: window properties and which picture
// bytes fail to decode.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/layered_surface.h"
#include "platform/types.h"

namespace duskpane::fake {

struct LayeredSurfaceFake {
    std::map<std::pair<WindowId, std::string>, std::uintptr_t> properties;
    std::set<std::string> undecodable{std::string()};
    platform::PictureId nextPicture = 0x700;
    std::set<platform::PictureId> livePictures;  // decoded and not yet released or handed to a window
};

LayeredSurfaceFake& layeredSurfaceFake();
void resetLayeredSurfaceFake();

}  // namespace duskpane::fake
