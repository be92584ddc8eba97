#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/process_state.h"
#include "assets/embedded.h"
#include "mask/alpha_pass.h"
#include "mask/imaging_tokens.h"
#include "mask/picture_preparation.h"
#include "tests/win/message_box_watch.h"
#include "tests/win/picture_pixels.h"

namespace duskpane {
namespace {

using testing_win::alphaOf;
using testing_win::ArgbPicture;
using testing_win::colourOf;
using testing_win::decodeArgb;
using testing_win::encodeWithGdiplus;
using testing_win::MessageBoxWatch;
namespace formats = testing_win::formats;

class PicturePreparationOnGdiplus : public testing::Test {
protected:
    void SetUp() override { testing_win::startProcessImaging(); }
};

// Compares every pixel of the prepared picture with its source: the alpha
// scaled, the colour unchanged wherever the pixel is not fully transparent.
// Returns a description of the first faults, empty when there is none.
std::string pixelFaults(const ArgbPicture& source, const ArgbPicture& prepared, std::int32_t opacity) {
    std::ostringstream faults;
    if (prepared.width != source.width || prepared.height != source.height) {
        faults << "size " << prepared.width << "x" << prepared.height << " instead of " << source.width << "x"
               << source.height;
        return faults.str();
    }
    std::size_t count = 0;
    for (std::uint32_t y = 0; y < source.height; ++y) {
        for (std::uint32_t x = 0; x < source.width; ++x) {
            const std::uint32_t before = source.at(x, y), after = prepared.at(x, y);
            const std::uint8_t expected = scaledAlpha(alphaOf(before), clampOpacity(opacity));
            const bool alphaWrong = alphaOf(after) != expected;
            const bool colourWrong = alphaOf(after) != 0 && colourOf(after) != colourOf(before);
            if ((alphaWrong || colourWrong) && count++ < 3) {
                faults << std::hex << "(" << std::dec << x << "," << y << ") " << std::hex << before << " became "
                       << after << ", alpha " << std::dec << int(expected) << " expected; ";
            }
        }
    }
    if (count) faults << count << " pixels wrong";
    return faults.str();
}

std::set<int> alphasIn(const ArgbPicture& picture) {
    std::set<int> alphas;
    for (std::uint32_t pixel : picture.pixels) alphas.insert(alphaOf(pixel));
    return alphas;
}

TEST_F(PicturePreparationOnGdiplus, BuiltInPicturesGetTheScaledAlphaAndKeepTheirColours) {
    const struct {
        const char* name;
        const assets::EmbeddedFile* file;
        std::int32_t opacity;
    } cases[] = {
        {"1", &assets::builtinPicture1File, 60},  {"1", &assets::builtinPicture1File, 150},
        {"2", &assets::builtinPicture2File, 100}, {"2", &assets::builtinPicture2File, 50},
        {"3", &assets::builtinPicture3File, 60},  {"4", &assets::builtinPicture4File, 60},
        {"4", &assets::builtinPicture4File, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("picture ") + c.name + " at " + std::to_string(c.opacity));
        const ArgbPicture source = decodeArgb(c.file->bytes());
        ASSERT_EQ(source.width, 1920u);
        ASSERT_EQ(source.height, 1080u);
        const std::string prepared = preparePicture(processState().imaging, c.file->bytes(), c.opacity);
        EXPECT_EQ(testing_win::pngColourType(prepared), 6) << "a PNG with an alpha channel";
        EXPECT_EQ(pixelFaults(source, decodeArgb(prepared), c.opacity), "");
    }
}

TEST_F(PicturePreparationOnGdiplus, SourceAlphasOfTheBuiltInPictures) {
    // The comparison above is only as good as the decoded sources: the JPEGs
    // and the 256-colour picture are opaque, the gradient grades from 2 to 248
    // and has one opaque colour.
    EXPECT_EQ(alphasIn(decodeArgb(assets::builtinPicture1File.bytes())), std::set<int>{255});
    EXPECT_EQ(alphasIn(decodeArgb(assets::builtinPicture4File.bytes())), std::set<int>{255});
    const std::set<int> gradient = alphasIn(decodeArgb(assets::builtinPicture2File.bytes()));
    EXPECT_EQ(gradient.size(), 60u);
    EXPECT_EQ(*gradient.begin(), 2);
    EXPECT_TRUE(gradient.count(248));
    EXPECT_TRUE(gradient.count(255));
}

TEST_F(PicturePreparationOnGdiplus, TheDuskPictureAtSixtyPercentIsAlpha153Everywhere) {
    const ArgbPicture prepared =
        decodeArgb(preparePicture(processState().imaging, assets::builtinPicture1File.bytes(), 60));
    ASSERT_EQ(prepared.pixels.size(), 1920u * 1080u);
    EXPECT_EQ(alphasIn(prepared), std::set<int>{153});
}

TEST_F(PicturePreparationOnGdiplus, TheGradientAtFullOpacityKeepsAlphas2And248) {
    const std::set<int> alphas =
        alphasIn(decodeArgb(preparePicture(processState().imaging, assets::builtinPicture2File.bytes(), 100)));
    EXPECT_TRUE(alphas.count(2));
    EXPECT_TRUE(alphas.count(248));
    EXPECT_TRUE(alphas.count(254)) << "the opaque colour";
    EXPECT_FALSE(alphas.count(255));
}

// 97 x 61 pixels (odd, so rows need padding in 24-bit formats) of varied
// colours; with alpha, every value from 0 to 255 occurs.
ArgbPicture userPicture() {
    ArgbPicture picture{97, 61, {}};
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            const std::uint32_t alpha = (x * 7 + y * 13) % 256;
            picture.pixels.push_back(alpha << 24 | (x * 2) << 16 | (y * 4) << 8 | ((x + y) * 3 % 256));
        }
    }
    return picture;
}

TEST_F(PicturePreparationOnGdiplus, UserPicturesOfTheCommonFormats) {
    const ArgbPicture original = userPicture();
    const struct {
        const char* name;
        INT pixelFormat;
        const std::string& format;
    } cases[] = {
        {"JPEG", testing_win::pixelFormat24bppRgb, formats::jpeg},
        {"PNG with alpha", testing_win::pixelFormat32bppArgb, formats::png},
        {"PNG without alpha", testing_win::pixelFormat24bppRgb, formats::png},
        {"BMP", testing_win::pixelFormat24bppRgb, formats::bmp},
        {"GIF", testing_win::pixelFormat8bppIndexed, formats::gif},
    };
    for (const auto& c : cases) {
        const std::string file = encodeWithGdiplus(original, c.pixelFormat, c.format);
        const ArgbPicture source = decodeArgb(file);
        ASSERT_EQ(source.width, original.width) << c.name << " fixture";
        const bool withAlpha = c.pixelFormat == testing_win::pixelFormat32bppArgb;
        EXPECT_EQ(alphasIn(source).size(), withAlpha ? 256u : 1u) << c.name << " fixture";
        for (std::int32_t opacity : {60, 100, 1}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(opacity));
            const std::string prepared = preparePicture(processState().imaging, file, opacity);
            EXPECT_EQ(testing_win::pngColourType(prepared), 6);
            EXPECT_EQ(pixelFaults(source, decodeArgb(prepared), opacity), "");
        }
    }
}

TEST_F(PicturePreparationOnGdiplus, UndecodableBytesGiveNothingQuietlyAndEmptyTheTokenSlot) {
    std::string random(4096, '\0');
    std::uint32_t state = 12345;
    for (char& byte : random) byte = static_cast<char>((state = state * 1103515245 + 12345) >> 24);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"PNG cut after its header", assets::builtinPicture2File.bytes().substr(0, 33)},
        {"JPEG cut before its frame", assets::builtinPicture1File.bytes().substr(0, 200)},
        {"random", random},
    };
    for (const auto& c : cases) {
        startImaging(processState().imaging);  // the slot full, as start-up leaves it
        MessageBoxWatch watch;
        EXPECT_EQ(preparePicture(processState().imaging, c.bytes, 60), "") << c.name;
        EXPECT_FALSE(watch.stop()) << c.name << ": a message box appeared";
        EXPECT_EQ(processState().imaging.imagingToken, 0u) << c.name;
    }
}

TEST_F(PicturePreparationOnGdiplus, PreparationsInARowLeaveGdiplusRunning) {
    const std::string file = encodeWithGdiplus(userPicture(), testing_win::pixelFormat32bppArgb, formats::png);
    startImaging(processState().imaging);
    for (int round = 0; round < 3; ++round) {
        const std::string prepared = preparePicture(processState().imaging, file, 60);
        EXPECT_EQ(processState().imaging.imagingToken, 0u);
        EXPECT_EQ(decodeArgb(prepared).width, 97u) << "GDI+ must still decode after round " << round;
    }
}

}  // namespace
}  // namespace duskpane
