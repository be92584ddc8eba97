/*
 * Builds small pictures that carry an orientation tag, reads such a tag back through GDI+, and
 * computes which stored point a target pixel shows. The JPEG and TIFF writers put their bytes
 * together by hand, so the offsets and lengths in them must agree with what is appended. The
 * geometry uses none of the imaging code: it maps backwards, from the target pixel to the picture
 * as seen and from there to the stored one.
 */
#include "tests/support/oriented_photo.h"

#include <windows.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace duskpane::test_support {

std::vector<std::uint32_t> partedPhoto() {
    const std::uint32_t parts[] = {0xFFE02020, 0xFF20C040, 0xFF3040E0, 0xFFF0E040};
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < partedPhotoHeight; ++y) {
        // The row picks the pair and the column the one within it: x 30, y 20 gives 1 * 2 + 1, the
        // fourth colour.
        for (int x = 0; x < partedPhotoWidth; ++x) pixels.push_back(parts[(y >= 16) * 2 + (x >= 24)]);
    }
    return pixels;
}

// The file must hold at least its two-byte start marker, or substr throws.
std::string withOrientationTag(const std::string& jpeg, std::uint16_t tag) {
    // Big-endian TIFF: its header, one directory of one SHORT entry, no next directory.
    std::string tiff("MM\x00\x2A\x00\x00\x00\x08\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01", 18);
    tiff += static_cast<char>(tag >> 8);
    tiff += static_cast<char>(tag & 0xFF);
    // Two zeros fill up the entry's four-byte value field, since a SHORT takes only half of it;
    // the other four are the empty link to a next directory.
    tiff += std::string(6, '\0');
    // The explicit length keeps the two zero bytes, at which a plain C string would end.
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    // A segment's length counts its own two bytes but not the marker: 6 + 26 + 2 = 34 here.
    const std::size_t length = payload.size() + 2;
    const std::string segment =
        std::string("\xFF\xE1") + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + payload;
    std::size_t at = 2;
    if (jpeg.size() > 6 && jpeg.compare(2, 2, "\xFF\xE0") == 0) {
        // The length is counted from offset 4, where it is stored, so a JFIF segment of length 16
        // ends at 20.
        at = 4 + (static_cast<unsigned char>(jpeg[4]) << 8 | static_cast<unsigned char>(jpeg[5]));
    }
    return jpeg.substr(0, at) + segment + jpeg.substr(at);
}

std::uint16_t orientationTagRead(const std::string& file) {
    namespace flat = Gdiplus::DllExports;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 0;
    std::uint16_t tag = 0;
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(file.data()), static_cast<UINT>(file.size()));
    Gdiplus::GpImage* image = nullptr;
    UINT size = 0;
    if (stream && flat::GdipLoadImageFromStream(stream, &image) == Gdiplus::Ok &&
        flat::GdipGetPropertyItemSize(image, PropertyTagOrientation, &size) == Gdiplus::Ok &&
        size >= sizeof(Gdiplus::PropertyItem)) {
        // The item's value pointer leads into this same buffer, so it needs the full size GDI+
        // reported, not just that of the structure.
        std::vector<BYTE> buffer(size);
        auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
        if (flat::GdipGetPropertyItem(image, PropertyTagOrientation, size, item) == Gdiplus::Ok &&
            item->type == PropertyTagTypeShort && item->length >= 2) {
            std::memcpy(&tag, item->value, sizeof tag);
        }
    }
    // The image goes before the stream it was loaded from, and both before GDI+ is shut down.
    if (image) flat::GdipDisposeImage(image);
    if (stream) stream->Release();
    Gdiplus::GdiplusShutdown(token);
    return tag;
}

std::string tiffWithOrientationTag(int width, int height, const std::uint32_t* argb, std::uint16_t tag) {
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        // Lowest byte first, as the "II" header promises.
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    constexpr std::uint32_t entries = 11, directory = 8;
    // Offsets from the start of the file: 8 + 2 + 11 * 12 + 4 = 146 for the three sample sizes,
    // and 152 for the pixels. Adding an entry below means raising `entries` too.
    constexpr std::uint32_t bitsPerSample = directory + 2 + entries * 12 + 4;
    constexpr std::uint32_t pixels = bitsPerSample + 6;
    bytes += "II";  // little-endian
    put(42, 2);
    put(directory, 4);
    put(entries, 2);
    const auto entry = [&](std::uint16_t id, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        put(id, 2);
        put(type, 2);
        put(count, 4);
        // A single SHORT sits in the first two bytes of the four-byte field, with zeros after it.
        // Three of them do not fit, so entry 258 holds an offset instead.
        put(value, type == 3 && count == 1 ? 2 : 4);
        if (type == 3 && count == 1) put(0, 2);
    };
    constexpr std::uint16_t shortType = 3, longType = 4;
    entry(256, longType, 1, w);                // width
    entry(257, longType, 1, h);                // height
    entry(258, shortType, 3, bitsPerSample);   // 8 bits per sample, the three further on
    entry(259, shortType, 1, 1);               // not compressed
    entry(262, shortType, 1, 2);               // RGB
    entry(273, longType, 1, pixels);           // the one strip's place
    entry(274, shortType, 1, tag);             // orientation
    entry(277, shortType, 1, 3);               // samples per pixel
    entry(278, longType, 1, h);                // rows per strip
    entry(279, longType, 1, w * h * 3);        // the strip's length
    entry(284, shortType, 1, 1);               // samples side by side
    put(0, 4);                                 // no further directory
    for (int i = 0; i < 3; ++i) put(8, 2);
    for (std::uint32_t i = 0; i < w * h; ++i) {
        for (int shift : {16, 8, 0}) bytes += static_cast<char>(argb[i] >> shift & 0xFF);
    }
    return bytes;
}

PhotoPoint photoPointAt(std::uint16_t tag, bool fill, int width, int height, int targetWidth, int targetHeight,
                        int targetX, int targetY) {
    // The picture as seen: tags 5 to 8 lay its rows down as columns, so width and height swap.
    const bool quarter = tag >= 5 && tag <= 8;
    const double seenWidth = quarter ? height : width;
    const double seenHeight = quarter ? width : height;
    // The larger ratio covers the target, the smaller keeps the whole picture inside it. For 64 x
    // 48 in 100 x 100 filling scales by 2.083 and fitting by 1.5625.
    const double scale = fill ? std::max(targetWidth / seenWidth, targetHeight / seenHeight)
                              : std::min(targetWidth / seenWidth, targetHeight / seenHeight);
    // Negative when filling cuts the sides off: about -16.7 in that example, while fitting leaves
    // a top margin of 12.5.
    const double left = (targetWidth - seenWidth * scale) / 2;
    const double top = (targetHeight - seenHeight * scale) / 2;
    // The pixel's centre, not its corner, is what gets mapped.
    const double cx = targetX + 0.5, cy = targetY + 0.5;
    PhotoPoint point;
    point.inPicture = cx >= left && cx < targetWidth - left && cy >= top && cy < targetHeight - top;
    point.nearEdge = !fill && (std::abs(cx - left) < 1.5 || std::abs(cx - (targetWidth - left)) < 1.5 ||
                               std::abs(cy - top) < 1.5 || std::abs(cy - (targetHeight - top)) < 1.5);
    const double u = (cx - left) / scale, v = (cy - top) / scale;  // in the picture as seen
    // Back to stored coordinates. With tag 6 and a stored height of 48, the seen point (0.5, 0.5)
    // comes from (0.5, 47.5), the stored picture's lower left. Tag 1 and unknown values leave the
    // point as it is.
    switch (tag) {
    case 2: point.x = width - u, point.y = v; break;           // mirrored
    case 3: point.x = width - u, point.y = height - v; break;  // upside down
    case 4: point.x = u, point.y = height - v; break;          // mirrored, upside down
    case 5: point.x = v, point.y = u; break;                   // its first row down the left
    case 6: point.x = v, point.y = height - u; break;          // its first row down the right
    case 7: point.x = width - v, point.y = height - u; break;  // its first row up the right
    case 8: point.x = width - v, point.y = u; break;           // its first row up the left
    default: point.x = u, point.y = v; break;
    }
    return point;
}

}  // namespace duskpane::test_support
