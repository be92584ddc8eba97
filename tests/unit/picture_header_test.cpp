/*
 * Checks that a picture's size is read from its first bytes without decoding the picture. The
 * files are built in memory and handed over through a reader that takes an offset and a count, as
 * announcedPictureSize asks for them. An empty PixelSize is the answer for whatever cannot be read
 * or recognised.
 */
#include <gtest/gtest.h>

#include <string>

#include "mask/picture_header.h"

namespace duskpane {
namespace {

PixelSize sizeOf(const std::string& bytes) {
    return announcedPictureSize([&](std::uint64_t offset, std::size_t count) {
        // Near the end substr returns fewer bytes than asked, as reading a file would. Past the
        // end it would throw, hence the test before it.
        return offset >= bytes.size() ? std::string() : bytes.substr(static_cast<std::size_t>(offset), count);
    });
}

std::string bigEndian16(unsigned value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }
std::string littleEndian32(unsigned value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}
// The length counts its own two bytes but not the marker: the body "JFIF" gives 6.
std::string segment(unsigned char code, const std::string& body) {
    return std::string("\xFF") + static_cast<char>(code) + bigEndian16(static_cast<unsigned>(body.size()) + 2) + body;
}
// Height comes before width in a JPEG frame.
std::string frame(unsigned char code, unsigned width, unsigned height) {
    return segment(
        code, std::string("\x08", 1) + bigEndian16(height) + bigEndian16(width) + std::string("\x03\x01\x22\x00", 4));
}

const std::string soi("\xFF\xD8", 2);
const std::string exif = segment(0xE1, "Exif" + std::string(3000, '\0'));  // as a camera writes, thumbnail and all
const std::string tables = segment(0xDB, std::string(65, '\x10')) + segment(0xC4, std::string(30, '\x01'));

// Marker 0xC4 in the tables lies among the frame codes but is no frame; taken for one, its bytes
// would read as 257 x 257. The file cut at 8 bytes ends after the first byte of the height.
TEST(PictureHeader, JpegFramesAreFoundPastEveryOtherSegment) {
    const struct {
        const char* name;
        std::string bytes;
        PixelSize expected;
    } cases[] = {
        {"baseline after Exif and tables", soi + exif + tables + frame(0xC0, 6000, 4000), {6000, 4000}},
        {"progressive", soi + segment(0xE0, "JFIF") + frame(0xC2, 1920, 1080), {1920, 1080}},
        {"fill bytes before a marker", soi + "\xFF\xFF" + frame(0xC1, 12000, 10001), {12000, 10001}},
        {"a restart marker without length", soi + "\xFF\xD0" + frame(0xC0, 5, 7), {5, 7}},
        {"scan data before any frame", soi + segment(0xDA, "xx") + frame(0xC0, 5, 7), {}},
        {"cut inside the frame header", (soi + frame(0xC0, 6000, 4000)).substr(0, 8), {}},
        {"cut before the frame", soi + exif, {}},
        {"a marker without its FF", soi + "\x12\x34", {}},
        {"a length below two", soi + "\xFF\xE1\x00\x01", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sizeOf(c.bytes), c.expected) << c.name;
}

TEST(PictureHeader, PngGifAndBmpTellTheirSizeAtFixedPlaces) {
    const std::string png = std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16) +
                            std::string("\x00\x00\x2E\xE0", 4) + std::string("\x00\x00\x27\x11", 4) +
                            std::string("\x08\x06\x00\x00\x00", 5);
    // The header length after the 14-byte file header tells the kinds apart: 40 has 32-bit sizes,
    // 12 has 16-bit ones. A negative height means rows from the top, so -480 is reported as 480.
    const std::string bmpInfo = std::string("BM", 2) + std::string(12, '\0') + littleEndian32(40);
    const struct {
        const char* name;
        std::string bytes;
        PixelSize expected;
    } cases[] = {
        {"PNG", png, {12000, 10001}},
        {"PNG without its header chunk", png.substr(0, 12) + "IDAT" + png.substr(16), {}},
        {"GIF", std::string("GIF89a\x80\x07\x38\x04", 10), {1920, 1080}},
        {"BMP from the bottom", bmpInfo + littleEndian32(640) + littleEndian32(480), {640, 480}},
        {"BMP from the top", bmpInfo + littleEndian32(640) + littleEndian32(0u - 480u), {640, 480}},
        {"BMP of the first kind",
         std::string("BM", 2) + std::string(12, '\0') + littleEndian32(12) + std::string("\x80\x02\xE0\x01", 4) +
             std::string(4, '\0'),
         {640, 480}},
        {"TIFF", std::string("II*\0\x08\0\0\0", 8) + std::string(20, '\0'), {}},
        {"nothing", "", {}},
        {"text", "not a picture at all", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sizeOf(c.bytes), c.expected) << c.name;
}

// The frame at the end is valid, so the empty size shows that the walk gives up before reaching
// it.
TEST(PictureHeader, AFileOfEndlessSegmentsEndsTheWalk) {
    std::string bytes = soi;
    for (int i = 0; i < 5000; ++i) bytes += segment(0xE2, "");
    bytes += frame(0xC0, 10, 10);
    EXPECT_EQ(sizeOf(bytes), PixelSize{});
}

}  // namespace
}  // namespace duskpane
