#include <shlwapi.h>
#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

#include "platform/picture_decoder.h"
#include "platform/scoped_handles.h"

namespace duskpane::platform {

namespace {

// Declared here: the MinGW headers of Debian 12 leave this interface out.
// The JPEG codec of Windows implements it on its frames and decodes at a
// half, a quarter or an eighth of the size, from the coefficients.
const IID sourceTransformId = {0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};
struct SourceTransform : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* area, UINT width, UINT height,
                                                 WICPixelFormatGUID* format, WICBitmapTransformOptions transform,
                                                 UINT stride, UINT bufferSize, BYTE* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};

// For the functions that hand an interface back through a void**.
template <typename Interface>
void** outVoid(ScopedCom<Interface>& holder) {
    return reinterpret_cast<void**>(holder.out());
}

// Pixel formats whose pixels carry no alpha: colours need no weighting by it.
bool formatWithoutAlpha(const WICPixelFormatGUID& format) {
    const GUID* const opaqueFormats[] = {
        &GUID_WICPixelFormat24bppBGR,   &GUID_WICPixelFormat24bppRGB,    &GUID_WICPixelFormat32bppBGR,
        &GUID_WICPixelFormat48bppRGB,   &GUID_WICPixelFormat8bppGray,    &GUID_WICPixelFormat16bppGray,
        &GUID_WICPixelFormatBlackWhite, &GUID_WICPixelFormat16bppBGR555, &GUID_WICPixelFormat16bppBGR565,
        &GUID_WICPixelFormat32bppCMYK,
    };
    return std::any_of(std::begin(opaqueFormats), std::end(opaqueFormats),
                       [&](const GUID* opaque) { return IsEqualGUID(format, *opaque); });
}

}  // namespace

struct PictureDecoder::Objects {
    bool comStarted = false;
    ScopedCom<IWICImagingFactory> factory;
    ScopedCom<IStream> stream;
    ScopedCom<IWICStream> memory;
    ScopedCom<IWICBitmapDecoder> decoder;
    ScopedCom<IWICBitmapFrameDecode> frame;
    ScopedCom<SourceTransform> transform;
    ScopedCom<IWICBitmap> reduced;        // the picture decoded smaller, when it was
    ScopedCom<IWICFormatConverter> rows;  // BGRA rows of the frame or of `reduced`
    PixelSize size;
    bool opaque = false;

    ~Objects() {
        // Every interface is released before COM is left.
        rows.reset();
        reduced.reset();
        transform.reset();
        frame.reset();
        decoder.reset();
        memory.reset();
        stream.reset();
        factory.reset();
        if (comStarted) CoUninitialize();
    }
};

PictureDecoder::PictureDecoder() : objects_(std::make_unique<Objects>()) {
    // The program's thread is in COM's single-threaded apartment already;
    // this start then only counts up, and keeps the decoder usable anywhere.
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    objects_->comStarted = SUCCEEDED(started);
    // The first factory's class id, the one Vista knows.
    CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     outVoid(objects_->factory));
}

PictureDecoder::~PictureDecoder() = default;

bool PictureDecoder::openFile(const std::string& path, FileStamp& stamp) {
    Objects& o = *objects_;
    if (FAILED(SHCreateStreamOnFileA(path.c_str(), STGM_READ | STGM_SHARE_DENY_NONE, o.stream.out()))) return false;
    STATSTG status{};
    if (FAILED(o.stream.get()->Stat(&status, STATFLAG_NONAME))) return false;
    stamp.size = status.cbSize.QuadPart;
    stamp.lastWrite = static_cast<std::uint64_t>(status.mtime.dwHighDateTime) << 32 | status.mtime.dwLowDateTime;
    return true;
}

bool PictureDecoder::openBytes(const unsigned char* data, std::size_t size) {
    Objects& o = *objects_;
    if (!o.factory.valid() || FAILED(o.factory.get()->CreateStream(o.memory.out()))) return false;
    if (FAILED(o.memory.get()->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size)))) return false;
    return SUCCEEDED(o.memory.get()->QueryInterface(IID_IStream, outVoid(o.stream)));
}

std::string PictureDecoder::readAt(std::uint64_t offset, std::size_t count) {
    Objects& o = *objects_;
    std::string bytes(count, '\0');
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    ULONG read = 0;
    if (!o.stream.valid() || FAILED(o.stream.get()->Seek(position, STREAM_SEEK_SET, nullptr)) ||
        FAILED(o.stream.get()->Read(bytes.data(), static_cast<ULONG>(count), &read))) {
        return std::string();
    }
    bytes.resize(read);
    return bytes;
}

bool PictureDecoder::decode() {
    Objects& o = *objects_;
    LARGE_INTEGER start{};
    if (!o.factory.valid() || !o.stream.valid() || FAILED(o.stream.get()->Seek(start, STREAM_SEEK_SET, nullptr)))
        return false;
    // On demand: metadata is read only when the orientation is asked for,
    // and the small preview a camera embeds is never taken for the picture.
    if (FAILED(o.factory.get()->CreateDecoderFromStream(o.stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                        o.decoder.out())) ||
        FAILED(o.decoder.get()->GetFrame(0, o.frame.out()))) {
        return false;
    }
    UINT width = 0, height = 0;
    WICPixelFormatGUID format{};
    if (FAILED(o.frame.get()->GetSize(&width, &height)) || FAILED(o.frame.get()->GetPixelFormat(&format))) return false;
    o.size = {width, height};
    o.opaque = formatWithoutAlpha(format);
    // Wine's codecs have no such transform, and decode at full size.
    if (FAILED(o.frame.get()->QueryInterface(sourceTransformId, outVoid(o.transform)))) o.transform.reset();
    return true;
}

PixelSize PictureDecoder::size() const { return objects_->size; }

bool PictureDecoder::opaque() const { return objects_->opaque; }

std::int32_t PictureDecoder::orientationTag() {
    Objects& o = *objects_;
    ScopedCom<IWICMetadataQueryReader> metadata;
    if (!o.frame.valid() || FAILED(o.frame.get()->GetMetadataQueryReader(metadata.out()))) return 0;
    // A JPEG keeps the tag in its Exif segment, a TIFF in its first directory;
    // other formats answer neither.
    for (const wchar_t* query : {L"/app1/ifd/{ushort=274}", L"/ifd/{ushort=274}"}) {
        PROPVARIANT value;
        PropVariantInit(&value);
        if (FAILED(metadata.get()->GetMetadataByName(query, &value))) continue;
        const std::int32_t tag = value.vt == VT_UI2 ? value.uiVal : 0;
        PropVariantClear(&value);
        return tag;
    }
    return 0;
}

PixelSize PictureDecoder::closestNativeSize(PixelSize wanted) {
    Objects& o = *objects_;
    UINT width = wanted.width, height = wanted.height;
    if (!o.transform.valid() || FAILED(o.transform.get()->GetClosestSize(&width, &height))) return o.size;
    return {width, height};
}

bool PictureDecoder::startRows(PixelSize size) {
    Objects& o = *objects_;
    if (!o.frame.valid()) return false;
    IWICBitmapSource* source = o.frame.get();
    if (size.width != o.size.width || size.height != o.size.height) {
        // The transform decodes the smaller picture in one go, in the format nearest the frame's own.
        WICPixelFormatGUID format{};
        if (!o.transform.valid() || FAILED(o.frame.get()->GetPixelFormat(&format)) ||
            FAILED(o.transform.get()->GetClosestPixelFormat(&format))) {
            return false;
        }
        ScopedCom<IWICComponentInfo> info;
        ScopedCom<IWICPixelFormatInfo> formatInfo;
        UINT bitsPerPixel = 0;
        if (FAILED(o.factory.get()->CreateComponentInfo(format, info.out())) ||
            FAILED(info.get()->QueryInterface(IID_IWICPixelFormatInfo, outVoid(formatInfo))) ||
            FAILED(formatInfo.get()->GetBitsPerPixel(&bitsPerPixel))) {
            return false;
        }
        // Worked out in 64 bits: a codec's format can take 128 bits a pixel,
        // and CopyPixels counts the whole buffer in a UINT.
        const std::uint64_t stride = (std::uint64_t{size.width} * bitsPerPixel + 31) / 32 * 4;
        const std::uint64_t bytes = stride * size.height;
        if (bytes == 0 || bytes > std::numeric_limits<std::int32_t>::max()) return false;
        std::vector<BYTE> pixels;
        try {
            pixels.resize(static_cast<std::size_t>(bytes));
        } catch (const std::exception&) {
            return false;
        }
        if (FAILED(o.transform.get()->CopyPixels(nullptr, size.width, size.height, &format, WICBitmapTransformRotate0,
                                                 static_cast<UINT>(stride), static_cast<UINT>(pixels.size()),
                                                 pixels.data())) ||
            FAILED(o.factory.get()->CreateBitmapFromMemory(size.width, size.height, format, static_cast<UINT>(stride),
                                                           static_cast<UINT>(pixels.size()), pixels.data(),
                                                           o.reduced.out()))) {
            return false;
        }
        source = o.reduced.get();
    }
    return SUCCEEDED(o.factory.get()->CreateFormatConverter(o.rows.out())) &&
           SUCCEEDED(o.rows.get()->Initialize(source, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                              WICBitmapPaletteTypeCustom));
}

bool PictureDecoder::readRows(std::uint32_t first, std::uint32_t count, std::uint8_t* rows, std::int32_t stride) {
    Objects& o = *objects_;
    UINT width = 0, height = 0;
    if (!o.rows.valid() || FAILED(o.rows.get()->GetSize(&width, &height))) return false;
    const std::uint64_t bytes = std::uint64_t{static_cast<std::uint32_t>(stride)} * count;
    if (stride <= 0 || bytes > std::numeric_limits<UINT>::max()) return false;
    const WICRect area{0, static_cast<INT>(first), static_cast<INT>(width), static_cast<INT>(count)};
    return SUCCEEDED(
        o.rows.get()->CopyPixels(&area, static_cast<UINT>(stride), static_cast<UINT>(bytes), rows));
}

}  // namespace duskpane::platform
