#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// The Win32 operations of the layered picture surface.
namespace duskpane::platform {

// A 32-bit DIB section of premultiplied BGRA pixels, rows from the top, as a
// per-pixel-alpha layered window takes them; 0 for none.
using SurfaceId = std::uintptr_t;

// GetPropA / SetPropA; 0 when the property is missing.
std::uintptr_t windowProperty(WindowId window, const std::string& name);
void setWindowProperty(WindowId window, const std::string& name, std::uintptr_t value);
// SetWindowLongA(GWL_EXSTYLE): exactly this extended style.
void setExtendedStyle(WindowId window, std::uint32_t style);

// A surface of that size, every pixel transparent, and where its first pixel
// lies (rows are width × 4 bytes apart); 0 when it cannot be made.
SurfaceId createSurface(PixelSize size, std::uint8_t*& firstPixel);
void releaseSurface(SurfaceId surface);
// Hands the surface to the window manager as the window's picture where the
// window stands (UpdateLayeredWindow with per-pixel alpha and that constant
// alpha); the window manager keeps its own copy.
void presentSurface(WindowId window, SurfaceId surface, PixelSize size, std::uint8_t constantAlpha);

}  // namespace duskpane::platform
