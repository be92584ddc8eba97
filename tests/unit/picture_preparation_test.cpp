#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/process_state.h"
#include "mask/encoder_lookup.h"
#include "mask/imaging_tokens.h"
#include "mask/picture_preparation.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/imaging_fake.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::FakeBitmap;
using fake::imagingFake;
using fake::platformFake;

const std::string pngFormat = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
const std::string pngEncoder = "{557CF406-1A04-11D3-9A73-0000F81EF32E}";

// Two rows of three pixels, each row padded to 16 bytes with 0xEE.
FakeBitmap paddedBitmap(const std::vector<std::uint8_t>& alphas) {
    FakeBitmap bitmap{3, 2, 16, std::vector<std::uint8_t>(32, 0xEE)};
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        std::uint8_t* pixel = &bitmap.pixels[(i / 3) * 16 + (i % 3) * 4];
        pixel[0] = 0x10, pixel[1] = 0x20, pixel[2] = 0x30, pixel[3] = alphas[i];
    }
    return bitmap;
}

class PicturePreparation : public testing::Test {
protected:
    void SetUp() override {
        fake::resetPlatformFake();
        fake::resetImagingFake();
        releaseProcessState();
        imagingFake().encoders = {{"{557CF400-1A04-11D3-9A73-0000F81EF32E}", "{BMP-ENCODER}"},
                                  {pngFormat, pngEncoder}};
        imagingFake().decodable["picture"] = paddedBitmap(source);
    }
    const std::vector<std::uint8_t> source{0, 29, 255, 205, 100, 2};
};

TEST_F(PicturePreparation, ScalesTheAlphaThroughAnArgbLockAndEncodesPng) {
    const std::string prepared = preparePicture(processState().imaging, "picture", 60);
    EXPECT_EQ(prepared, fake::fakeEncoded(paddedBitmap({0, 17, 153, 122, 60, 1})))
        << "alphas scaled at 60 %, colours and row padding as they were";
    EXPECT_TRUE(callsInOrder(platformFake().calls, {
        "startGdiplus",
        "ImageHelper::loadFromBytes 7",
        "ImageHelper::convertToArgb",
        "ImageHelper::lockBits 0,0,3,2 mode 3 format 2498570",
        "ImageHelper::unlockBits",
        "imageEncoders",
        "guidFromText " + pngEncoder,
        "ImageHelper::saveToBytes 109",  // the fake's class id starts with 0x6D
        "ImageHelper::dispose",
        "stopGdiplus",
    }));
    EXPECT_EQ(processState().imaging.imagingToken, 0u);
}

TEST_F(PicturePreparation, OpacityOutsideZeroToHundredIsClamped) {
    const struct {
        std::int32_t opacity;
        std::vector<std::uint8_t> alphas;
    } cases[] = {
        {-5, {0, 0, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0, 0}},
        {150, {0, 28, 254, 204, 100, 2}},
        {100, {0, 28, 254, 204, 100, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(preparePicture(processState().imaging, "picture", c.opacity),
                  fake::fakeEncoded(paddedBitmap(c.alphas)))
            << "opacity " << c.opacity;
    }
}

TEST_F(PicturePreparation, UndecodableBytesGiveNothingAndReleaseTheToken) {
    for (const std::string& bytes : {std::string(), std::string("\x89PNG\r\n", 6), std::string("random \x01\xFE")}) {
        fake::resetPlatformFake();
        EXPECT_EQ(preparePicture(processState().imaging, bytes, 60), "");
        EXPECT_EQ(processState().imaging.imagingToken, 0u);
        EXPECT_TRUE(callsInOrder(platformFake().calls, {"startGdiplus", "stopGdiplus"}));
    }
}

TEST_F(PicturePreparation, WithoutAPngEncoderTheResultIsEmpty) {
    imagingFake().encoders.pop_back();
    EXPECT_EQ(preparePicture(processState().imaging, "picture", 60), "");
    EXPECT_TRUE(callsInOrder(platformFake().calls, {"ImageHelper::saveToBytes 0", "stopGdiplus"}));
}

TEST_F(PicturePreparation, TheFirstPreparationReusesTheStartUpTokenLaterOnesTakeTheirOwn) {
    processState().imaging.imagingToken = 0x33;  // taken at start-up
    preparePicture(processState().imaging, "picture", 60);
    preparePicture(processState().imaging, "picture", 60);
    std::vector<std::string> tokenCalls;
    for (const std::string& call : platformFake().calls) {
        if (call == "startGdiplus" || call == "stopGdiplus") tokenCalls.push_back(call);
    }
    EXPECT_EQ(tokenCalls, (std::vector<std::string>{"stopGdiplus", "startGdiplus", "stopGdiplus"}));
    EXPECT_EQ(processState().imaging.imagingToken, 0u);
}

TEST_F(PicturePreparation, ImagingTokenSlot) {
    EXPECT_FALSE(stopImaging(processState().imaging)) << "an empty slot has nothing to stop";
    EXPECT_TRUE(platformFake().calls.empty());
    EXPECT_TRUE(startImaging(processState().imaging));
    EXPECT_EQ(processState().imaging.imagingToken, 0x51u);
    EXPECT_TRUE(startImaging(processState().imaging)) << "a held token is kept";
    EXPECT_TRUE(stopImaging(processState().imaging));
    EXPECT_EQ(processState().imaging.imagingToken, 0u);
    EXPECT_EQ(platformFake().calls, (std::vector<std::string>{"startGdiplus", "stopGdiplus"}));
}

TEST_F(PicturePreparation, EncoderLookupTakesTheFirstExactFormatMatch) {
    imagingFake().encoders = {{"{B96B3CAF-0728-11D3-9D7B-0000F81EF32F}", "{NEAR-MISS}"},
                              {"{b96b3caf-0728-11d3-9d7b-0000f81ef32e}", "{LOWER-CASE}"},
                              {pngFormat, "{FIRST}"},
                              {pngFormat, "{SECOND}"}};
    EXPECT_NE(findEncoderForFormat(pngFormat), Guid{});
    EXPECT_EQ(platformFake().calls.back(), "guidFromText {FIRST}");

    fake::resetPlatformFake();
    EXPECT_EQ(findEncoderForFormat("{00000000-0000-0000-0000-000000000000}"), Guid{});
    imagingFake().encoders.clear();
    EXPECT_EQ(findEncoderForFormat(pngFormat), Guid{});
    EXPECT_EQ(platformFake().calls, (std::vector<std::string>{"imageEncoders", "imageEncoders"}))
        << "no class id is parsed when nothing matches";
}

}  // namespace
}  // namespace duskpane
