#pragma once
// Pictures as plain ARGB values for the tests: decoded with GDI+, or encoded
// into any format GDI+ writes.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/process_state.h"
#include "mask/encoder_lookup.h"
#include "platform/gdiplus_api.h"
#include "platform/global_memory_stream.h"
#include "platform/image_helper.h"
#include "platform/imaging.h"

namespace duskpane::testing_win {

namespace formats {
inline const std::string bmp = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline const std::string jpeg = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline const std::string png = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline const std::string gif = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
}  // namespace formats

constexpr INT pixelFormat8bppIndexed = 0x30803;  // what Wine's GIF encoder takes
constexpr INT pixelFormat24bppRgb = 0x21808;
constexpr INT pixelFormat32bppArgb = 0x26200A;

// GDI+ started for the whole test process, as the program's start-up does;
// picture preparation starts and stops its own token besides.
inline void startProcessImaging() {
    ImagingState& imaging = processState().imaging;
    if (imaging.processImagingToken == 0) platform::startGdiplus(imaging.processImagingToken);
    imaging.frameDimensionTime = platform::guidFromText("{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}");
}

// Unpremultiplied 0xAARRGGBB values, row by row from the top.
struct ArgbPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }
};

inline std::uint8_t alphaOf(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }
inline std::uint32_t colourOf(std::uint32_t argb) { return argb & 0xFFFFFF; }

// Every pixel as GDI+ reads it through a 32-bit ARGB read lock; empty when
// the bytes do not decode.
inline ArgbPicture decodeArgb(const std::string& bytes) {
    platform::ImageHelper image;
    ArgbPicture picture;
    if (!image.loadFromBytes(bytes)) return picture;
    platform::LockedPixels lock;
    const auto width = static_cast<std::int32_t>(image.width());
    const auto height = static_cast<std::int32_t>(image.height());
    if (!image.lockBits(0, 0, width, height, 1, pixelFormat32bppArgb, lock)) return picture;
    picture.width = lock.width;
    picture.height = lock.height;
    picture.pixels.resize(static_cast<std::size_t>(lock.width) * lock.height);
    for (std::uint32_t y = 0; y < lock.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(lock.firstPixel + static_cast<std::ptrdiff_t>(y) * lock.stride);
        std::copy(row, row + lock.width, picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * lock.width);
    }
    image.unlockBits(lock);
    return picture;
}

// The picture encoded by GDI+'s encoder of `formatId` after conversion to
// `pixelFormat` (24-bit RGB drops the alpha).
inline std::string encodeWithGdiplus(ArgbPicture picture, INT pixelFormat, const std::string& formatId) {
    namespace gdiplus = platform::gdiplus;
    gdiplus::ScopedImage argb;
    gdiplus::createBitmapFromScan0(static_cast<INT>(picture.width), static_cast<INT>(picture.height),
                                   static_cast<INT>(picture.width * 4), pixelFormat32bppArgb,
                                   reinterpret_cast<BYTE*>(picture.pixels.data()), argb.out());
    gdiplus::ScopedImage converted;
    gdiplus::cloneBitmapArea(0, 0, static_cast<INT>(picture.width), static_cast<INT>(picture.height), pixelFormat,
                             argb.get(), converted.out());
    platform::GlobalMemoryStream stream;
    stream.openEmpty();
    const Guid encoder = findEncoderForFormat(formatId);
    CLSID classId;
    std::memcpy(&classId, encoder.bytes.data(), sizeof classId);
    gdiplus::saveImageToStream(converted.get(), stream.stream(), &classId, nullptr);
    return stream.bytes();
}

// The colour type a PNG's header announces (6: RGB with alpha); -1 for no PNG.
inline int pngColourType(const std::string& bytes) {
    if (bytes.size() < 26 || bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return -1;
    return static_cast<std::uint8_t>(bytes[25]);
}

}  // namespace duskpane::testing_win
