#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

constexpr std::int32_t pixelFormat32bppArgb = 0x26200A;  // 4 bytes a pixel: blue, green, red, alpha
constexpr std::uint32_t lockReadWrite = 1 | 2;

// A lock of a bitmap's pixels, laid out as GDI+'s own record; all zero when
// the lock fails.
struct LockedPixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t stride = 0;  // bytes from one row to the next
    std::int32_t pixelFormat = 0;
    std::uint8_t* firstPixel = nullptr;
    std::uintptr_t reserved = 0;
};

// A GDI+ bitmap decoded from bytes in memory. GDI+ reads the memory lazily,
// so the stream it was loaded from lives as long as the bitmap.
class ImageHelper {
public:
    ImageHelper() = default;
    ~ImageHelper();
    ImageHelper(const ImageHelper&) = delete;
    ImageHelper& operator=(const ImageHelper&) = delete;

    // Disposes any bitmap held, then decodes a copy of the bytes.
    bool loadFromBytes(const std::string& bytes);
    // Replaces the bitmap by a 32-bit ARGB copy of itself, so that alpha
    // written through a lock stays in the bitmap whatever format it was decoded in.
    bool convertToArgb();
    // 0 when no bitmap is held.
    std::uint32_t width() const;
    std::uint32_t height() const;
    bool lockBits(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, std::uint32_t mode,
                  std::int32_t pixelFormat, LockedPixels& pixels);
    bool unlockBits(LockedPixels& pixels);
    // Encodes with the encoder of that class id and returns what it wrote,
    // empty when it wrote nothing.
    std::string saveToBytes(const Guid& encoderClassId);
    void dispose();

private:
    std::uintptr_t bitmap_ = 0;      // the GDI+ bitmap
    std::uintptr_t loadStream_ = 0;  // the memory stream it was decoded from, owned
};

}  // namespace duskpane::platform
