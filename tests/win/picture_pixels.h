#pragma once
// Pictures as plain ARGB values for the tests, through GDI+ (which the
// program itself no longer uses): decoded, encoded into any format GDI+
// writes, and drawn stretched the way the program drew its picture before it
// scaled it itself, for comparison.
#include <windows.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mask/alpha.h"
#include "tests/support/alpha_reference.h"

namespace duskpane::testing_win {

namespace flat = Gdiplus::DllExports;

// The class ids of GDI+'s encoders.
namespace encoders {
inline const wchar_t* const bmp = L"{557CF400-1A04-11D3-9A73-0000F81EF32E}";
inline const wchar_t* const jpeg = L"{557CF401-1A04-11D3-9A73-0000F81EF32E}";
inline const wchar_t* const gif = L"{557CF402-1A04-11D3-9A73-0000F81EF32E}";
inline const wchar_t* const png = L"{557CF406-1A04-11D3-9A73-0000F81EF32E}";
}  // namespace encoders

constexpr INT pixelFormat8bppIndexed = PixelFormat8bppIndexed;  // what Wine's GIF encoder takes
constexpr INT pixelFormat24bppRgb = PixelFormat24bppRGB;
constexpr INT pixelFormat32bppArgb = PixelFormat32bppARGB;

// GDI+ started once for the test process and left running.
inline bool gdiplusStarted() {
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

// 0xAARRGGBB values, rows from the top; premultiplied or not as the producer says.
struct ArgbPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }
};

inline std::uint8_t alphaOf(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }

// Every pixel of the bitmap through a read lock in `format`.
inline ArgbPicture lockedPixels(Gdiplus::GpBitmap* bitmap, INT format) {
    ArgbPicture picture;
    UINT width = 0, height = 0;
    flat::GdipGetImageWidth(bitmap, &width);
    flat::GdipGetImageHeight(bitmap, &height);
    const Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData data{};
    if (flat::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, format, &data) != Gdiplus::Ok) {
        return picture;
    }
    picture = ArgbPicture{data.Width, data.Height, std::vector<std::uint32_t>(data.Width * data.Height)};
    for (UINT y = 0; y < data.Height; ++y) {
        std::memcpy(&picture.pixels[y * data.Width], static_cast<const BYTE*>(data.Scan0) + y * data.Stride,
                    data.Width * 4);
    }
    flat::GdipBitmapUnlockBits(bitmap, &data);
    return picture;
}

// The bitmap GDI+ decodes from the bytes; nullptr when they do not decode.
inline Gdiplus::GpBitmap* decodeBitmap(const std::string& bytes) {
    if (!gdiplusStarted()) return nullptr;
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    if (!stream) return nullptr;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (flat::GdipCreateBitmapFromStream(stream, &bitmap) != Gdiplus::Ok) bitmap = nullptr;
    stream->Release();
    return bitmap;
}

// Unpremultiplied pixels as GDI+ decodes them; empty when the bytes do not decode.
inline ArgbPicture decodeArgb(const std::string& bytes) {
    Gdiplus::GpBitmap* bitmap = decodeBitmap(bytes);
    if (!bitmap) return ArgbPicture();
    ArgbPicture picture = lockedPixels(bitmap, pixelFormat32bppArgb);
    flat::GdipDisposeImage(bitmap);
    return picture;
}

// The picture encoded by the encoder of that class id after conversion to
// `pixelFormat` (24-bit RGB drops the alpha).
inline std::string encodeWithGdiplus(ArgbPicture picture, INT pixelFormat, const wchar_t* encoderClassId) {
    if (!gdiplusStarted()) return std::string();
    Gdiplus::GpBitmap* argb = nullptr;
    flat::GdipCreateBitmapFromScan0(static_cast<INT>(picture.width), static_cast<INT>(picture.height),
                                    static_cast<INT>(picture.width * 4), pixelFormat32bppArgb,
                                    reinterpret_cast<BYTE*>(picture.pixels.data()), &argb);
    Gdiplus::GpBitmap* converted = nullptr;
    flat::GdipCloneBitmapAreaI(0, 0, static_cast<INT>(picture.width), static_cast<INT>(picture.height), pixelFormat,
                               argb, &converted);
    IStream* stream = SHCreateMemStream(nullptr, 0);
    CLSID encoder{};
    CLSIDFromString(encoderClassId, &encoder);
    std::string bytes;
    if (converted && stream && flat::GdipSaveImageToStream(converted, stream, &encoder, nullptr) == Gdiplus::Ok) {
        STATSTG status{};
        stream->Stat(&status, STATFLAG_NONAME);
        bytes.resize(static_cast<std::size_t>(status.cbSize.QuadPart));
        LARGE_INTEGER start{};
        ULONG read = 0;
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    }
    if (stream) stream->Release();
    if (converted) flat::GdipDisposeImage(converted);
    if (argb) flat::GdipDisposeImage(argb);
    return bytes;
}

// The program's picture as it drew it before: decoded by GDI+, every alpha
// scaled by the opacity, stretched over width x height with GDI+'s default
// drawing, and read back premultiplied, as the layered window got it.
inline ArgbPicture drawnWithGdiplus(const std::string& bytes, std::int32_t opacity, std::uint32_t width,
                                    std::uint32_t height) {
    Gdiplus::GpBitmap* decoded = decodeBitmap(bytes);
    if (!decoded) return ArgbPicture();
    UINT sourceWidth = 0, sourceHeight = 0;
    flat::GdipGetImageWidth(decoded, &sourceWidth);
    flat::GdipGetImageHeight(decoded, &sourceHeight);
    Gdiplus::GpBitmap* source = nullptr;
    flat::GdipCloneBitmapAreaI(0, 0, static_cast<INT>(sourceWidth), static_cast<INT>(sourceHeight),
                               pixelFormat32bppArgb, decoded, &source);
    const Gdiplus::Rect all(0, 0, static_cast<INT>(sourceWidth), static_cast<INT>(sourceHeight));
    Gdiplus::BitmapData data{};
    flat::GdipBitmapLockBits(source, &all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                             pixelFormat32bppArgb, &data);
    test_support::scaleAlpha(static_cast<std::uint8_t*>(data.Scan0), data.Width, data.Height, data.Stride,
                             clampOpacity(opacity));
    flat::GdipBitmapUnlockBits(source, &data);
    Gdiplus::GpBitmap* composite = nullptr;
    flat::GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), 0, pixelFormat32bppArgb,
                                    nullptr, &composite);
    Gdiplus::GpGraphics* graphics = nullptr;
    flat::GdipGetImageGraphicsContext(composite, &graphics);
    flat::GdipDrawImageRect(graphics, source, 0, 0, static_cast<float>(width), static_cast<float>(height));
    flat::GdipDeleteGraphics(graphics);
    ArgbPicture drawn = lockedPixels(composite, PixelFormat32bppPARGB);
    flat::GdipDisposeImage(composite);
    flat::GdipDisposeImage(source);
    flat::GdipDisposeImage(decoded);
    return drawn;
}

}  // namespace duskpane::testing_win
