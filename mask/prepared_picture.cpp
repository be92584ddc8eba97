/*
 * Keeps one drawing surface from creation to release, handing its handle, size and pixel pointer
 * on together so that one object alone releases it.
 */
#include "mask/prepared_picture.h"

#include <utility>

#include "mask/picture_scaling.h"

namespace duskpane {

PreparedPicture::PreparedPicture(PixelSize size) {
    // Returning leaves the handle 0, hence empty(); the limit also bounds stride(), at 65,535 * 4
    // = 262,140 bytes.
    if (unusableSurfaceSize(size)) return;
    surface_ = platform::createSurface(size, pixels_);
    if (surface_) size_ = size;
}

PreparedPicture::~PreparedPicture() { platform::releaseSurface(surface_); }

PreparedPicture::PreparedPicture(PreparedPicture&& other) noexcept
    : surface_(std::exchange(other.surface_, 0)),
      size_(std::exchange(other.size_, PixelSize{})),
      pixels_(std::exchange(other.pixels_, nullptr)) {}

PreparedPicture& PreparedPicture::operator=(PreparedPicture&& other) noexcept {
    // Moved onto itself, it would release the surface and then keep its stale handle.
    if (this != &other) {
        platform::releaseSurface(surface_);
        surface_ = std::exchange(other.surface_, 0);
        size_ = std::exchange(other.size_, PixelSize{});
        pixels_ = std::exchange(other.pixels_, nullptr);
    }
    return *this;
}

}  // namespace duskpane
