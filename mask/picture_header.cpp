/*
 * Tells a picture's format from its first bytes and takes width and height straight from the
 * header fields, decoding no pixels. JPEG keeps them at no fixed offset, so its segments are
 * walked with further small reads through the caller's reader. Numbers are assembled byte by byte,
 * high byte first for JPEG and PNG, low byte first for GIF and BMP.
 */
#include "mask/picture_header.h"

namespace duskpane {

namespace {

std::uint32_t bigEndian(const std::string& bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed. Callers
    // check that the bytes exist.
    for (std::size_t i = 0; i < length; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    for (std::size_t i = length; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

bool startsWith(const std::string& bytes, const char* prefix, std::size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

// Markers are walked by their lengths up to the frame header; the entropy-coded
// data only follows it. A file of nothing but markers ends the walk early.
PixelSize jpegSize(const PictureByteReader& read) {
    constexpr int markerLimit = 4096;
    std::uint64_t offset = 2;
    for (int marker = 0; marker < markerLimit; ++marker) {
        const std::string head = read(offset, 4);
        if (head.size() < 2 || static_cast<std::uint8_t>(head[0]) != 0xFF) return {};
        const auto code = static_cast<std::uint8_t>(head[1]);
        // Moves on by one byte only, as the next 0xFF may itself start the marker.
        if (code == 0xFF) {  // fill byte
            offset += 1;
            continue;
        }
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {  // markers without a length
            offset += 2;
            continue;
        }
        if (head.size() < 4 || code == 0xD9 || code == 0xDA) return {};  // the end, or scan data before any frame
        // C4, C8 and CC lie in the frame range but start no frame.
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frame) {
            const std::string header = read(offset + 4, 5);  // precision, height, width
            if (header.size() < 5) return {};
            return {bigEndian(header, 3, 2), bigEndian(header, 1, 2)};
        }
        const std::uint32_t length = bigEndian(head, 2, 2);
        if (length < 2) return {};
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next at 20.
        offset += 2 + length;
    }
    return {};
}

}  // namespace

PixelSize announcedPictureSize(const PictureByteReader& read) {
    // 26 bytes reach just past the BMP height, the furthest field read here.
    const std::string head = read(0, 26);
    if (startsWith(head, "\xFF\xD8", 2)) return jpegSize(read);
    if (startsWith(head, "\x89PNG\r\n\x1A\n", 8) && head.size() >= 24 && head.compare(12, 4, "IHDR") == 0) {
        return {bigEndian(head, 16, 4), bigEndian(head, 20, 4)};
    }
    if ((startsWith(head, "GIF87a", 6) || startsWith(head, "GIF89a", 6)) && head.size() >= 10) {
        return {littleEndian(head, 6, 2), littleEndian(head, 8, 2)};
    }
    if (startsWith(head, "BM", 2) && head.size() >= 26) {
        const std::uint32_t infoSize = littleEndian(head, 14, 4);
        if (infoSize == 12) return {littleEndian(head, 18, 2), littleEndian(head, 20, 2)};
        if (infoSize >= 40) {
            // A negative height marks rows stored from the top.
            const auto height = static_cast<std::int32_t>(littleEndian(head, 22, 4));
            // Negating as unsigned also holds for the lowest value, which has no positive int32
            // counterpart; -600 gives 600 rows.
            const std::uint32_t rows =
                height < 0 ? 0u - static_cast<std::uint32_t>(height) : static_cast<std::uint32_t>(height);
            return {littleEndian(head, 18, 4), rows};
        }
    }
    return {};
}

}  // namespace duskpane
