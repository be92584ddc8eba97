// Filling and fitting, and the eight orientation tags, through the one scale:
// small pictures whose pixels are letters, drawn where a scale of one (or an
// even shrink) copies pixels exactly, read back as letters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mask/alpha.h"
#include "mask/picture_layout.h"
#include "mask/picture_scaling.h"

namespace duskpane {
namespace {

constexpr std::int32_t opacity = 60;
constexpr std::uint32_t maskColour = 0x2050F0;  // 0xBBGGRR

// The opaque colour of a letter A to H, 0xAARRGGBB; every letter its own.
std::uint32_t colourOf(char letter) {
    const auto n = static_cast<std::uint32_t>(letter - 'A');
    return 0xFF000000u | (30 + n * 25) << 16 | (220 - n * 20) << 8 | (n * 37 % 200);
}

// A pixel as the target holds it: premultiplied at the opacity, B G R A in memory.
std::uint32_t premultiplied(std::uint32_t argb) {
    const std::uint32_t alpha = scaledAlpha(0xFF, opacity);
    std::uint32_t value = alpha << 24;
    for (int shift : {0, 8, 16}) value |= ((argb >> shift & 0xFF) * alpha + 127) / 255 << shift;
    return value;
}

// The mask colour as 0xAARRGGBB.
std::uint32_t band() {
    return 0xFF000000u | (maskColour & 0xFF) << 16 | (maskColour & 0xFF00) | (maskColour >> 16 & 0xFF);
}

// Rows of letters separated by '/', as stored.
struct LetterPicture {
    PixelSize size;
    std::vector<std::uint8_t> pixels;  // B G R A

    explicit LetterPicture(const std::string& rows) {
        std::uint32_t width = 0;
        for (char c : rows) {
            if (c == '/') {
                size.width = width;
                width = 0;
                continue;
            }
            const std::uint32_t argb = colourOf(c);
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 8),
                                         static_cast<std::uint8_t>(argb >> 16), 0xFF});
            ++width;
        }
        if (size.width == 0) size.width = width;
        size.height = static_cast<std::uint32_t>(pixels.size() / 4 / size.width);
    }
    PictureRowReader reader() const {
        return [this](std::uint32_t first, std::uint32_t count, std::uint8_t* rows, std::int32_t stride) {
            for (std::uint32_t row = first; row < first + count; ++row)
                std::copy_n(&pixels[row * size.width * 4], size.width * 4, rows + (row - first) * stride);
            return true;
        };
    }
};

// The target read back as letters, '.' for the mask colour, '?' for anything else.
std::string drawnLetters(const LetterPicture& picture, std::int32_t tag, PictureFit fit, PixelSize target) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(target.width) * target.height * 4, 0xEE);
    const PictureLayout layout = layOutPicture(picture.size, tag, fit, target);
    if (!scalePicture(picture.size, true, picture.reader(), layout, opacity, maskColour, out.data(),
                      static_cast<std::int32_t>(target.width * 4))) {
        return "(not drawn)";
    }
    std::string letters;
    for (std::uint32_t y = 0; y < target.height; ++y) {
        if (y > 0) letters += '/';
        for (std::uint32_t x = 0; x < target.width; ++x) {
            const std::uint8_t* pixel = &out[(y * target.width + x) * 4];
            std::uint32_t value = 0;
            for (int c = 0; c < 4; ++c) value |= static_cast<std::uint32_t>(pixel[c]) << (8 * c);
            char seen = '?';
            if (value == premultiplied(band())) seen = '.';
            for (char letter = 'A'; letter <= 'H'; ++letter) {
                if (value == premultiplied(colourOf(letter))) seen = letter;
            }
            letters += seen;
        }
    }
    return letters;
}

struct LayoutCase {
    const char* picture;  // as stored
    std::int32_t tag;
    PictureFit fit;
    PixelSize target;
    const char* expected;  // as seen
};

void expectDrawn(const std::vector<LayoutCase>& cases) {
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(drawnLetters(LetterPicture(c.picture), c.tag, c.fit, c.target), c.expected)
            << c.picture << ", tag " << c.tag << ", fit " << static_cast<int>(c.fit) << ", into " << c.target.width
            << "x" << c.target.height;
    }
}

constexpr auto stretch = PictureFit::Stretch;
constexpr auto fill = PictureFit::Fill;
constexpr auto fit = PictureFit::Fit;

TEST(PictureLayout, EachOrientationTagTurnsOrMirrorsThePictureUpright) {
    // ABC over DEF as a camera stores it; the tag says how it is seen.
    expectDrawn({
        {"ABC/DEF", 1, fill, {3, 2}, "ABC/DEF"},
        {"ABC/DEF", 2, fill, {3, 2}, "CBA/FED"},     // mirrored left to right
        {"ABC/DEF", 3, fill, {3, 2}, "FED/CBA"},     // a half turn
        {"ABC/DEF", 4, fill, {3, 2}, "DEF/ABC"},     // mirrored top to bottom
        {"ABC/DEF", 5, fill, {2, 3}, "AD/BE/CF"},    // its first row down the left
        {"ABC/DEF", 6, fill, {2, 3}, "DA/EB/FC"},    // turned clockwise
        {"ABC/DEF", 7, fill, {2, 3}, "FC/EB/DA"},    // its first row up the right
        {"ABC/DEF", 8, fill, {2, 3}, "CF/BE/AD"},    // turned anticlockwise
        {"ABC/DEF", 6, fit, {2, 3}, "DA/EB/FC"},
        {"ABC/DEF", 8, fit, {2, 3}, "CF/BE/AD"},
        // Values outside the eight count as no tag.
        {"ABC/DEF", 0, fill, {3, 2}, "ABC/DEF"},
        {"ABC/DEF", 9, fit, {3, 2}, "ABC/DEF"},
        {"ABC/DEF", -6, fit, {3, 2}, "ABC/DEF"},
    });
}

TEST(PictureLayout, StretchingIgnoresTheTagAndTakesTheWholeRectangle) {
    expectDrawn({
        {"ABC/DEF", 6, stretch, {3, 2}, "ABC/DEF"},
        {"ABC/DEF", 8, stretch, {3, 2}, "ABC/DEF"},
        {"AABBCC/AABBCC/DDEEFF/DDEEFF", 6, stretch, {3, 2}, "ABC/DEF"},
    });
}

TEST(PictureLayout, FillingCutsTheOverflowEvenlyAfterTurning) {
    expectDrawn({
        {"ABCD/EFGH", 1, fill, {2, 2}, "BC/FG"},
        {"ABCD/EFGH", 3, fill, {2, 2}, "GF/CB"},
        {"ABCD/EFGH", 6, fill, {2, 2}, "FB/GC"},  // upright EA/FB/GC/HD: its middle rows
        {"ABCD/EFGH", 8, fill, {2, 2}, "CG/BF"},
        {"AB/CD/EF/GH", 1, fill, {2, 2}, "CD/EF"},
        {"AB/CD/EF/GH", 5, fill, {2, 2}, "CE/DF"},  // upright ACEG/BDFH
        {"ABCD/EFGH", 6, fill, {2, 4}, "EA/FB/GC/HD"},  // the same shape once turned: nothing cut
        // Shrunk by two both ways after the cut: each 2 x 2 block one pixel.
        {"AABBCCDD/AABBCCDD/EEFFGGHH/EEFFGGHH", 1, fill, {2, 2}, "BC/FG"},
        {"AABBCCDD/AABBCCDD/EEFFGGHH/EEFFGGHH", 6, fill, {2, 2}, "FB/GC"},
    });
}

TEST(PictureLayout, FittingCentresThePictureBetweenBandsOfTheMaskColour) {
    expectDrawn({
        {"ABCD/EFGH", 1, fit, {4, 4}, "..../ABCD/EFGH/...."},
        {"ABCD/EFGH", 6, fit, {4, 4}, ".EA./.FB./.GC./.HD."},
        {"ABCD/EFGH", 7, fit, {4, 4}, ".HD./.GC./.FB./.EA."},
        {"ABCD/EFGH", 3, fit, {6, 2}, ".HGFE./.DCBA."},
        {"ABCD/EFGH", 8, fit, {2, 6}, "../DH/CG/BF/AE/.."},
        {"AB", 1, fit, {2, 4}, "../AB/../.."},  // an odd band: the extra row below
        // Shrunk by two after turning: each 2 x 2 block one pixel.
        {"AABB/AABB/CCDD/CCDD", 6, fit, {4, 2}, ".CA./.DB."},
        {"AABBCCDD/AABBCCDD/EEFFGGHH/EEFFGGHH", 8, fit, {3, 4}, "DH./CG./BF./AE."},
    });
}

}  // namespace
}  // namespace duskpane
