#pragma once
#include <array>
#include <cstdint>

// Value types shared by the logic and the platform layer. Handles are opaque
// integers so that app/, focus/ and mask/ build without <windows.h>.
namespace duskpane {

using WindowId = std::uintptr_t;   // an HWND
using HookId = std::uintptr_t;     // an HWINEVENTHOOK
using ImagingToken = std::uintptr_t;  // a GDI+ start-up token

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

// A COM GUID in its binary layout.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};
    bool operator==(const Guid&) const = default;
};

}  // namespace duskpane
