#pragma once
// The few GDI+ flat-API functions the program calls, resolved from the system's
// gdiplus.dll at first use. Declared here instead of taken from the SDK headers
// so that nothing links against GDI+ statically.
#include <windows.h>
#include <objidl.h>

#include "platform/optional_library.h"

namespace duskpane::platform::gdiplus {

struct StartupInput {
    UINT32 version = 1;
    void* debugCallback = nullptr;
    BOOL suppressBackgroundThread = FALSE;
    BOOL suppressExternalCodecs = FALSE;
};

using Status = int;
constexpr Status ok = 0;

// GDI+ hands out pointers to objects of its own; a bitmap is an image.
struct Image;
struct Graphics;

constexpr INT pixelFormat32bppArgb = 0x26200A;

struct Rect {
    INT x, y, width, height;
};

// What a lock of a bitmap's pixels gives back.
struct BitmapData {
    UINT width;
    UINT height;
    INT stride;
    INT pixelFormat;
    void* firstPixel;
    UINT_PTR reserved;
};

// One entry of the list of installed encoders; only the two identifiers are read.
struct CodecInfo {
    CLSID classId;
    GUID formatId;
    const WCHAR* codecName;
    const WCHAR* dllName;
    const WCHAR* formatDescription;
    const WCHAR* filenameExtension;
    const WCHAR* mimeType;
    DWORD flags;
    DWORD version;
    DWORD signatureCount;
    DWORD signatureSize;
    const BYTE* signaturePattern;
    const BYTE* signatureMask;
};

template <typename FunctionPointer>
FunctionPointer function(const char* name) {
    return requireFunctionAs<FunctionPointer>("gdiplus.dll", name, LibrarySource::System);
}

// One wrapper per flat-API function, each resolved at its first call.
#define DUSKPANE_GDIPLUS_FUNCTION(wrapper, exported, parameters, arguments)                  \
    inline Status wrapper parameters {                                                      \
        static const auto call = function<Status(WINAPI*) parameters>(#exported);          \
        return call arguments;                                                              \
    }

DUSKPANE_GDIPLUS_FUNCTION(createBitmapFromStream, GdipCreateBitmapFromStream, (IStream * stream, Image** bitmap),
                          (stream, bitmap))
DUSKPANE_GDIPLUS_FUNCTION(createBitmapFromScan0, GdipCreateBitmapFromScan0,
                          (INT width, INT height, INT stride, INT format, BYTE* firstPixel, Image** bitmap),
                          (width, height, stride, format, firstPixel, bitmap))
DUSKPANE_GDIPLUS_FUNCTION(cloneBitmapArea, GdipCloneBitmapAreaI,
                          (INT x, INT y, INT width, INT height, INT format, Image* source, Image** copy),
                          (x, y, width, height, format, source, copy))
DUSKPANE_GDIPLUS_FUNCTION(loadImageFromStream, GdipLoadImageFromStream, (IStream * stream, Image** image),
                          (stream, image))
DUSKPANE_GDIPLUS_FUNCTION(imageSelectActiveFrame, GdipImageSelectActiveFrame,
                          (Image * image, const GUID* dimension, UINT frame), (image, dimension, frame))
DUSKPANE_GDIPLUS_FUNCTION(getImageWidth, GdipGetImageWidth, (Image * image, UINT* width), (image, width))
DUSKPANE_GDIPLUS_FUNCTION(getImageHeight, GdipGetImageHeight, (Image * image, UINT* height), (image, height))
DUSKPANE_GDIPLUS_FUNCTION(getImageDimension, GdipGetImageDimension, (Image * image, float* width, float* height),
                          (image, width, height))
DUSKPANE_GDIPLUS_FUNCTION(bitmapLockBits, GdipBitmapLockBits,
                          (Image * bitmap, const Rect* rect, UINT mode, INT format, BitmapData* data),
                          (bitmap, rect, mode, format, data))
DUSKPANE_GDIPLUS_FUNCTION(bitmapUnlockBits, GdipBitmapUnlockBits, (Image * bitmap, BitmapData* data), (bitmap, data))
DUSKPANE_GDIPLUS_FUNCTION(getImageEncodersSize, GdipGetImageEncodersSize, (UINT * count, UINT* size), (count, size))
DUSKPANE_GDIPLUS_FUNCTION(getImageEncoders, GdipGetImageEncoders, (UINT count, UINT size, CodecInfo* encoders),
                          (count, size, encoders))
DUSKPANE_GDIPLUS_FUNCTION(saveImageToStream, GdipSaveImageToStream,
                          (Image * image, IStream* stream, const CLSID* encoder, const void* parameters),
                          (image, stream, encoder, parameters))
DUSKPANE_GDIPLUS_FUNCTION(disposeImage, GdipDisposeImage, (Image * image), (image))
DUSKPANE_GDIPLUS_FUNCTION(getImageGraphicsContext, GdipGetImageGraphicsContext, (Image * image, Graphics** graphics),
                          (image, graphics))
DUSKPANE_GDIPLUS_FUNCTION(createFromHdc, GdipCreateFromHDC, (HDC dc, Graphics** graphics), (dc, graphics))
DUSKPANE_GDIPLUS_FUNCTION(drawImageRect, GdipDrawImageRect,
                          (Graphics * graphics, Image* image, float x, float y, float width, float height),
                          (graphics, image, x, y, width, height))
DUSKPANE_GDIPLUS_FUNCTION(deleteGraphics, GdipDeleteGraphics, (Graphics * graphics), (graphics))

#undef DUSKPANE_GDIPLUS_FUNCTION

// A GDI+ image or bitmap disposed when it goes out of scope.
class ScopedImage {
public:
    explicit ScopedImage(Image* image = nullptr) : image_(image) {}
    ~ScopedImage() { reset(); }
    ScopedImage(const ScopedImage&) = delete;
    ScopedImage& operator=(const ScopedImage&) = delete;

    Image* get() const { return image_; }
    Image** out() {
        reset();
        return &image_;
    }
    Image* release() {
        Image* image = image_;
        image_ = nullptr;
        return image;
    }
    void reset(Image* image = nullptr) {
        if (image_) disposeImage(image_);
        image_ = image;
    }

private:
    Image* image_;
};

// A GDI+ graphics object deleted when it goes out of scope, so that all its
// drawing has reached the target.
class ScopedGraphics {
public:
    ScopedGraphics() = default;
    ~ScopedGraphics() {
        if (graphics_) deleteGraphics(graphics_);
    }
    ScopedGraphics(const ScopedGraphics&) = delete;
    ScopedGraphics& operator=(const ScopedGraphics&) = delete;

    Graphics* get() const { return graphics_; }
    Graphics** out() { return &graphics_; }

private:
    Graphics* graphics_ = nullptr;
};

}  // namespace duskpane::platform::gdiplus
