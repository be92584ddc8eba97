/*
 * Moves pictures between encoded bytes, files, the screen and plain arrays of 32-bit ARGB values.
 * Decoding and writing each open a GDI+ session of their own, call the flat GDI+ functions and
 * dispose the bitmap before the session closes. Decoding goes from a memory stream to a bitmap
 * whose rows are copied out under a lock; writing goes from an array through a bitmap to an
 * encoder. The block picture and the screen capture fill their arrays without a session.
 */
#include "tests/e2e/picture_pixels.h"

#include <gdiplus.h>

#include <cstring>

#include "tests/support/screen_pixels.h"

namespace duskpane::e2e {

namespace {

namespace flat = Gdiplus::DllExports;

// GDI+ for the length of one call; every picture is disposed before it ends.
class GdiplusSession {
public:
    GdiplusSession() {
        Gdiplus::GdiplusStartupInput input;
        started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession() {
        // The token is valid only after a successful startup, so a failed session must not be shut
        // down.
        if (started_) Gdiplus::GdiplusShutdown(token_);
    }
    // A copy would shut the same token down a second time.
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool started() const { return started_; }

private:
    ULONG_PTR token_ = 0;
    bool started_ = false;
};

CLSID encoderOf(PictureFormat format) {
    CLSID encoder{};
    CLSIDFromString(format == PictureFormat::Png ? L"{557CF406-1A04-11D3-9A73-0000F81EF32E}"
                                                 : L"{557CF401-1A04-11D3-9A73-0000F81EF32E}",
                    &encoder);
    return encoder;
}

std::wstring wide(const std::string& text) {
    // The length -1 makes the count include the closing null, which the resize below drops:
    // "a.png" gives 6, then 5 characters. A failed conversion gives 0 and ends as an empty string.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring result(length > 0 ? length : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, result.data(), length);
    result.resize(result.size() - 1);
    return result;
}

// Every pixel of the bitmap through a 32-bit ARGB read lock.
ArgbPixels readPixels(Gdiplus::GpBitmap* bitmap) {
    ArgbPixels picture;
    UINT width = 0, height = 0;
    flat::GdipGetImageWidth(bitmap, &width);
    flat::GdipGetImageHeight(bitmap, &height);
    const Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData data{};
    // Asking for 32-bit ARGB makes GDI+ convert from whatever format the bitmap has. A failed lock
    // returns the empty picture.
    if (flat::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
        Gdiplus::Ok) {
        return picture;
    }
    picture.width = static_cast<int>(data.Width);
    picture.height = static_cast<int>(data.Height);
    picture.pixels.resize(static_cast<std::size_t>(data.Width) * data.Height);
    for (UINT y = 0; y < data.Height; ++y) {
        // Rows are copied one at a time because the stride may exceed width * 4, or be negative
        // for a bottom-up bitmap; the signed cast keeps that sign.
        std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * data.Width],
                    static_cast<const BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                    data.Width * 4);
    }
    flat::GdipBitmapUnlockBits(bitmap, &data);
    return picture;
}

}  // namespace

ArgbPixels blockPicture() {
    const std::uint32_t blocks[2][4] = {{0xFFE03010, 0xFF10C040, 0x80F0F020, 0xFF202080},
                                        {0xC0F000F0, 0xFF00E0E0, 0xFFFFFFFF, 0x40FF8000}};
    ArgbPixels picture{64, 24, {}};
    for (int y = 0; y < picture.height; ++y) {
        // Pixel (20, 13) takes blocks[1][1], since 13 / 12 and 20 / 16 are both 1.
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(blocks[y / 12][x / 16]);
    }
    return picture;
}

ArgbPixels decodePicture(const std::string& bytes) {
    GdiplusSession gdiplus;
    if (!gdiplus.started() || bytes.empty()) return ArgbPixels();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return ArgbPixels();
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // TRUE hands the memory to the stream, whose last release frees it. Only when no stream was
    // made must it be freed here.
    if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
        GlobalFree(memory);
        return ArgbPixels();
    }
    ArgbPixels picture;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (flat::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok) {
        picture = readPixels(bitmap);
        flat::GdipDisposeImage(bitmap);
    }
    // GDI+ may read from the stream for as long as the bitmap lives, so the bitmap is disposed
    // first.
    stream->Release();
    return picture;
}

bool writePictureFile(const ArgbPixels& picture, PictureFormat format, const std::string& path) {
    GdiplusSession gdiplus;
    if (!gdiplus.started()) return false;
    // The bitmap uses this buffer in place rather than copying it, so the copy must outlive the
    // bitmap. It must hold width * height values.
    std::vector<std::uint32_t> pixels = picture.pixels;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (flat::GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(pixels.data()), &bitmap) != Gdiplus::Ok) {
        return false;
    }
    const CLSID encoder = encoderOf(format);
    const bool saved = flat::GdipSaveImageToFile(bitmap, wide(path).c_str(), &encoder, nullptr) == Gdiplus::Ok;
    flat::GdipDisposeImage(bitmap);
    return saved;
}

ArgbPixels captureScreen() {
    const test_support::ScreenCapture capture = test_support::captureScreen(test_support::primaryScreenRect());
    ArgbPixels screen{capture.width(), capture.height(), {}};
    screen.pixels.reserve(capture.pixels.size());
    // The alpha byte is forced to opaque: 0x00123456 becomes 0xFF123456.
    for (std::uint32_t pixel : capture.pixels) screen.pixels.push_back(pixel | 0xFF000000u);
    return screen;
}

}  // namespace duskpane::e2e
