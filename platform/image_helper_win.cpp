/*
 * Decodes a picture from bytes in memory, hands out its pixels for direct access and encodes it
 * again through GDI+. loadFromBytes fills the two handles the class keeps, convertToArgb swaps the
 * bitmap for a copy, and dispose returns both handles to zero. To edit pixels, a caller locks an
 * area, writes through the record it receives and unlocks with that same record.
 */
#include "platform/image_helper.h"

#include <cstring>

#include "platform/gdiplus_api.h"
#include "platform/global_memory_stream.h"

namespace duskpane::platform {

namespace {

gdiplus::Image* asImage(std::uintptr_t bitmap) { return reinterpret_cast<gdiplus::Image*>(bitmap); }

LockedPixels fromGdiplus(const gdiplus::BitmapData& data) {
    return LockedPixels{data.width,          data.height, data.stride, data.pixelFormat,
                        static_cast<std::uint8_t*>(data.firstPixel), data.reserved};
}

// Rebuilds GDI+'s record from the one the lock filled in; the unlock needs those same values back,
// the reserved one included.
gdiplus::BitmapData toGdiplus(const LockedPixels& pixels) {
    return gdiplus::BitmapData{pixels.width,      pixels.height,    pixels.stride,
                               pixels.pixelFormat, pixels.firstPixel, pixels.reserved};
}

}  // namespace

ImageHelper::~ImageHelper() { dispose(); }

bool ImageHelper::loadFromBytes(const std::string& bytes) {
    dispose();
    auto* stream = new GlobalMemoryStream;
    // Stored before anything can fail, so that dispose frees the stream even when opening or
    // decoding does not succeed.
    loadStream_ = reinterpret_cast<std::uintptr_t>(stream);
    if (!stream->openFromBytes(bytes, GMEM_MOVEABLE | GMEM_ZEROINIT)) return false;
    gdiplus::Image* bitmap = nullptr;
    const gdiplus::Status status = gdiplus::createBitmapFromStream(stream->stream(), &bitmap);
    bitmap_ = status == gdiplus::ok ? reinterpret_cast<std::uintptr_t>(bitmap) : 0;
    return bitmap_ != 0;
}

bool ImageHelper::convertToArgb() {
    if (!bitmap_) return false;
    gdiplus::Image* copy = nullptr;
    const auto w = static_cast<INT>(width());
    const auto h = static_cast<INT>(height());
    if (gdiplus::cloneBitmapArea(0, 0, w, h, gdiplus::pixelFormat32bppArgb, asImage(bitmap_), &copy) != gdiplus::ok) {
        return false;
    }
    // The old bitmap goes only once the copy exists, so a failed clone leaves the held picture as
    // it was.
    gdiplus::disposeImage(asImage(bitmap_));
    bitmap_ = reinterpret_cast<std::uintptr_t>(copy);
    return true;
}

std::uint32_t ImageHelper::width() const {
    UINT value = 0;
    if (bitmap_) gdiplus::getImageWidth(asImage(bitmap_), &value);
    return value;
}

std::uint32_t ImageHelper::height() const {
    UINT value = 0;
    if (bitmap_) gdiplus::getImageHeight(asImage(bitmap_), &value);
    return value;
}

bool ImageHelper::lockBits(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                           std::uint32_t mode, std::int32_t pixelFormat, LockedPixels& pixels) {
    // Cleared first, so that a failed lock does not leave the caller holding the pointer of an
    // earlier one.
    pixels = LockedPixels{};
    if (!bitmap_) return false;
    const gdiplus::Rect rect{left, top, width, height};
    gdiplus::BitmapData data{};
    if (gdiplus::bitmapLockBits(asImage(bitmap_), &rect, mode, pixelFormat, &data) != gdiplus::ok) return false;
    pixels = fromGdiplus(data);
    return true;
}

bool ImageHelper::unlockBits(LockedPixels& pixels) {
    if (!bitmap_) return false;
    gdiplus::BitmapData data = toGdiplus(pixels);
    return gdiplus::bitmapUnlockBits(asImage(bitmap_), &data) == gdiplus::ok;
}

std::string ImageHelper::saveToBytes(const Guid& encoderClassId) {
    GlobalMemoryStream saved;
    if (!saved.openEmpty()) return std::string();
    CLSID encoder;
    // Guid holds its bytes in the memory layout of a CLSID, just as guidFromText copies them in,
    // so a plain copy is enough.
    std::memcpy(&encoder, encoderClassId.bytes.data(), sizeof encoder);
    gdiplus::saveImageToStream(asImage(bitmap_), saved.stream(), &encoder, nullptr);
    return saved.bytes();
}

void ImageHelper::dispose() {
    // The bitmap goes before the stream because GDI+ may still read from that stream. With both
    // fields zeroed afterwards, a repeated call does nothing, as when the destructor follows an
    // explicit dispose.
    if (bitmap_) gdiplus::disposeImage(asImage(bitmap_));
    bitmap_ = 0;
    delete reinterpret_cast<GlobalMemoryStream*>(loadStream_);
    loadStream_ = 0;
}

}  // namespace duskpane::platform
