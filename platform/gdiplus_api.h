/*
 * Gives GDI+ calls typed wrappers, and gives the objects they create holders that release them. A
 * wrapper passes its arguments on unchanged and returns the status as it came, so the caller has
 * to compare it with ok before using what an out parameter received. GDI+ has to be started before
 * the first call, and the holders have to let go of their objects before it is shut down.
 */
#pragma once
// The few GDI+ flat-API functions the program calls, each taken from the
// system's gdiplus.dll at its first call (see optional_functions.h).
#include <windows.h>
#include <objidl.h>

#include "platform/gdiplus_types.h"
#include "platform/optional_functions.h"
#include "platform/unique_resource.h"

namespace duskpane::platform::gdiplus {

// One wrapper per flat-API function, named for what it does.
#define DUSKPANE_GDIPLUS_FUNCTION(wrapper, exported, parameters, arguments) \
    inline Status wrapper parameters { return optional::exported() arguments; }

// This entry becomes an inline createBitmapFromStream(IStream* stream, Image** bitmap) whose body
// is return optional::GdipCreateBitmapFromStream()(stream, bitmap). The empty parentheses fetch
// the function, and the argument list, pasted with its own parentheses, calls it. Those
// parentheses also keep the commas inside a list from splitting the macro's four arguments, so a
// new entry needs them around both lists, even for a single parameter.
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

// A GDI+ image or bitmap, disposed by its holder.
struct DisposeImage {
    // Null marks an empty holder, with nothing to dispose.
    static bool holds(Image* image) { return image != nullptr; }
    // Bitmaps go through here too, as the flat API treats them as images. The stream or pixel
    // buffer a bitmap was made from has to outlive it, because GDI+ may go on reading from there
    // until this call.
    void operator()(Image* image) const { disposeImage(image); }
};
using ScopedImage = UniqueResource<Image*, DisposeImage>;

// A GDI+ graphics object; all its drawing has reached the target once its
// holder has deleted it.
struct DeleteGraphics {
    static bool holds(Graphics* graphics) { return graphics != nullptr; }
    // A graphics made over a device context has to be deleted before that context is released.
    void operator()(Graphics* graphics) const { deleteGraphics(graphics); }
};
using ScopedGraphics = UniqueResource<Graphics*, DeleteGraphics>;

}  // namespace duskpane::platform::gdiplus
