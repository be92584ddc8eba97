#pragma once
#include <cstdint>

// Value types shared by the logic and the platform layer. Handles are opaque
// integers so that app/, focus/ and mask/ build without <windows.h>.
namespace duskpane {

using WindowId = std::uintptr_t;   // an HWND
using HookId = std::uintptr_t;     // an HWINEVENTHOOK

// A window rectangle as left, top, width, height in screen pixels.
struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Where the mask windows are placed.
using MaskRect = ScreenRect;

// The width and height of a picture or a surface, in pixels.
struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

}  // namespace duskpane
