/*
 * Keeps window properties and surface pixels in memory and logs the calls that change or present
 * them. A surface lives from createSurface to releaseSurface, and its pixels can be written
 * through the pointer given out at creation. Presenting only logs the ids, size and alpha, so
 * tests look at the pixels in liveSurfaces.
 */
#include "tests/unit/fake/layered_surface_fake.h"

#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

LayeredSurfaceFake& layeredSurfaceFake() { return lastingState<LayeredSurfaceFake>(); }
void resetLayeredSurfaceFake() { layeredSurfaceFake() = LayeredSurfaceFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::layeredSurfaceFake;
using fake::record;

// Reads are not logged; a property that was never set answers 0, the same as one set to 0.
std::uintptr_t windowProperty(WindowId window, const std::string& name) {
    const auto& properties = layeredSurfaceFake().properties;
    const auto found = properties.find({window, name});
    return found == properties.end() ? 0 : found->second;
}

void setWindowProperty(WindowId window, const std::string& name, std::uintptr_t value) {
    record("setWindowProperty " + std::to_string(window) + " " + name + " " + std::to_string(value));
    layeredSurfaceFake().properties[{window, name}] = value;
}

void setExtendedStyle(WindowId window, std::uint32_t style) {
    record("setExtendedStyle " + std::to_string(window) + " " + std::to_string(style));
}

SurfaceId createSurface(PixelSize size, std::uint8_t*& firstPixel) {
    record("createSurface " + std::to_string(size.width) + "x" + std::to_string(size.height));
    auto& fake = layeredSurfaceFake();
    // Cleared before the failure check, so a caller never keeps an old pointer beside a returned
    // 0.
    firstPixel = nullptr;
    if (fake.surfacesFail) return 0;
    // Counted up only after the failure check, so a failed creation uses up no id.
    const SurfaceId surface = ++fake.nextSurface;
    auto& pixels = fake.liveSurfaces[surface];
    // Four zeroed bytes per pixel, 800 for 10x20. The cast comes first so that the product is
    // computed as size_t.
    pixels.assign(static_cast<std::size_t>(size.width) * size.height * 4, 0);
    // Points into the stored pixels, so it must not be used once releaseSurface or a reset has
    // dropped them.
    firstPixel = pixels.data();
    return surface;
}

void releaseSurface(SurfaceId surface) {
    // Releasing 0 leaves no log entry, so cleaning up after a failed creation does not show as a
    // release.
    if (surface == 0) return;
    record("releaseSurface " + std::to_string(surface));
    layeredSurfaceFake().liveSurfaces.erase(surface);
}

// With alpha 128 the entry ends in " alpha 128"; with 255 it stops after the size.
void presentSurface(WindowId window, SurfaceId surface, PixelSize size, std::uint8_t constantAlpha) {
    // The constant alpha is named only where it is not the picture's own.
    record("presentSurface " + std::to_string(window) + " " + std::to_string(surface) + " " +
           std::to_string(size.width) + "x" + std::to_string(size.height) +
           (constantAlpha == 255 ? "" : " alpha " + std::to_string(constantAlpha)));
}

}  // namespace duskpane::platform
