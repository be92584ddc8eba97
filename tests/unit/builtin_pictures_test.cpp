/*
 * Checks the embedded pictures by reading their file structure: size, dimensions, JPEG coding and
 * metadata, PNG palette and transparency. One helper walks the chunks of a PNG, another the
 * segments of a JPEG up to its image data, and both read numbers through bigEndian. No picture is
 * decoded, and PNG checksums are skipped without a check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/embedded.h"

namespace duskpane {
namespace {

// Takes at most 4 bytes, the highest first: FF D8 gives 0xFFD8. The cast keeps bytes from 0x80 up
// from being sign-extended, and at() throws past the end.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

// The chunks of a PNG by type, in file order for repeated types.
std::multimap<std::string, std::string> pngChunks(const std::string& png) {
    std::multimap<std::string, std::string> chunks;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // 12 bytes is the smallest chunk: length, type and checksum of 4 each with no data. IEND is
    // that small, so the comparison must allow equality.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = bigEndian(png, at, 4);
        chunks.emplace(png.substr(at + 4, 4), png.substr(at + 8, length));
        // The length counts the data alone. IHDR has 13 bytes of it, so the chunk after it starts
        // at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return chunks;
}

// The zeros stay when no baseline or progressive frame header is found, so such a file fails the
// checks on size and marker.
struct JpegFacts {
    int frameMarker = 0;  // 0xC0 baseline, 0xC2 progressive
    int precision = 0, height = 0, width = 0, components = 0;
    bool jfif = false, exif = false, xmp = false;
};

JpegFacts jpegFacts(const std::string& jpeg) {
    JpegFacts facts;
    EXPECT_EQ(bigEndian(jpeg, 0, 2), 0xFFD8u);
    for (std::size_t at = 2; at + 4 <= jpeg.size();) {
        const std::uint32_t marker = bigEndian(jpeg, at, 2);
        const std::uint32_t length = bigEndian(jpeg, at + 2, 2);
        // A segment's length includes its own 2 bytes but not the marker: a length of 16 means 14
        // bytes of body and the next marker 18 bytes on.
        const std::string body = jpeg.substr(at + 4, length - 2);
        // The explicit length keeps the zero byte in the string; without it the literal would end
        // before it.
        if (marker == 0xFFE0) facts.jfif = body.rfind(std::string("JFIF\0", 5), 0) == 0;
        // Exif and XMP share this marker and are told apart by how the body starts. The flags are
        // only ever set, so the segments may come in either order.
        if (marker == 0xFFE1 && body.rfind(std::string("Exif\0\0", 6), 0) == 0) facts.exif = true;
        if (marker == 0xFFE1 && body.rfind(std::string("http://ns.adobe.com/xap/1.0/\0", 29), 0) == 0) facts.xmp = true;
        if (marker == 0xFFC0 || marker == 0xFFC2) {
            facts.frameMarker = static_cast<int>(marker & 0xFF);
            facts.precision = static_cast<std::uint8_t>(body[0]);
            facts.height = static_cast<int>(bigEndian(body, 1, 2));
            facts.width = static_cast<int>(bigEndian(body, 3, 2));
            facts.components = static_cast<std::uint8_t>(body[5]);
        }
        // That data has no length fields to step by, so the walk cannot go on past this marker.
        if (marker == 0xFFDA) break;  // entropy-coded data follows
        at += 2 + length;
    }
    return facts;
}

TEST(BuiltinPictures, EachIsUnderOneMegabyte) {
    for (const auto* file : {&assets::builtinPicture1File, &assets::builtinPicture2File, &assets::builtinPicture3File,
                             &assets::builtinPicture4File}) {
        // The lower bound catches an empty or stub file, which the upper one would let through.
        EXPECT_GT(file->size, 10000u);
        EXPECT_LT(file->size, 1u << 20);
    }
}

TEST(BuiltinPictures, TheTwoJpegsAreProgressive1920x1080WithThreeEightBitComponents) {
    const struct {
        const assets::EmbeddedFile* file;
        // Stands for both kinds: picture 3 must have Exif and XMP, picture 1 neither.
        bool metadata;
    } cases[] = {{&assets::builtinPicture1File, false}, {&assets::builtinPicture3File, true}};
    for (const auto& c : cases) {
        const JpegFacts facts = jpegFacts(c.file->bytes());
        EXPECT_EQ(facts.frameMarker, 0xC2);
        EXPECT_EQ(facts.precision, 8);
        EXPECT_EQ(facts.width, 1920);
        EXPECT_EQ(facts.height, 1080);
        EXPECT_EQ(facts.components, 3);
        EXPECT_TRUE(facts.jfif);
        EXPECT_EQ(facts.exif, c.metadata);
        EXPECT_EQ(facts.xmp, c.metadata);
    }
}

TEST(BuiltinPictures, TheTwoPngsAre1920x1080EightBitPalettes) {
    const struct {
        const assets::EmbeddedFile* file;
        std::size_t colours;
        std::size_t alphas;  // entries of the transparency chunk, 0 for none
    } cases[] = {{&assets::builtinPicture2File, 60, 59}, {&assets::builtinPicture4File, 256, 0}};
    for (const auto& c : cases) {
        const auto chunks = pngChunks(c.file->bytes());
        // Asserted, not expected, because the find below must not return end().
        ASSERT_EQ(chunks.count("IHDR"), 1u);
        const std::string header = chunks.find("IHDR")->second;
        EXPECT_EQ(bigEndian(header, 0, 4), 1920u);
        EXPECT_EQ(bigEndian(header, 4, 4), 1080u);
        EXPECT_EQ(header[8], 8) << "bit depth";
        EXPECT_EQ(header[9], 3) << "palette colour type";
        ASSERT_EQ(chunks.count("PLTE"), 1u);
        // A palette entry takes 3 bytes, so 60 colours make 180.
        EXPECT_EQ(chunks.find("PLTE")->second.size(), c.colours * 3);
        // Only the presence of the chunk is checked here; its 59 entries are counted in the
        // gradient test.
        EXPECT_EQ(chunks.count("tRNS"), c.alphas ? 1u : 0u);
        EXPECT_EQ(chunks.count("IEND"), 1u);
    }
}

TEST(BuiltinPictures, TheGradientGradesFiftyNineAlphasFromTwoTo248AndLeavesTheLastColourOpaque) {
    const auto chunks = pngChunks(assets::builtinPicture2File.bytes());
    ASSERT_EQ(chunks.count("tRNS"), 1u);
    const std::string alphas = chunks.find("tRNS")->second;
    ASSERT_EQ(alphas.size(), 59u) << "colour 60 has no entry, so it is opaque";
    // Compared as unsigned, since with a signed char 248 would be -8 and count as the lowest.
    const auto [low, high] = std::minmax_element(alphas.begin(), alphas.end(), [](char a, char b) {
        return static_cast<std::uint8_t>(a) < static_cast<std::uint8_t>(b);
    });
    EXPECT_EQ(static_cast<std::uint8_t>(*low), 2);
    EXPECT_EQ(static_cast<std::uint8_t>(*high), 248);
}

}  // namespace
}  // namespace duskpane
