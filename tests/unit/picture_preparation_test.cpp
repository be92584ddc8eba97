/*
 * Checks when a mask picture is drawn, kept, replaced or given up, with fakes standing in for the
 * picture decoder and the layered surfaces. A test registers a FakePicture under a path or an
 * asset address, calls preparePictures, then reads the outcome, the held picture in the
 * process-wide mask state and the log of calls the fakes recorded. That log and the decoder's row
 * counter are shared state that grows with each call, so a test clears them just before the step
 * it wants to measure. Several tests rest on the order in that log: the old surface is released
 * first, then comes the decode, then the new surface, then the rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/process_state.h"
#include "assets/embedded.h"
#include "mask/picture_preparation.h"
#include "mask/picture_scaling.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/layered_surface_fake.h"
#include "tests/unit/fake/picture_decoder_fake.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::FakePicture;
using fake::layeredSurfaceFake;
using fake::pictureDecoderFake;
using fake::recordedCalls;

// Half as high as it is wide, while the fixture's photo is 1000 x 800, so a stretched photo
// shrinks five times across and eight times down.
constexpr PixelSize maskSize{200, 100};

// A PNG header announcing that size.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is passed explicitly because the literal holds zero bytes, at which a plain C
    // string would end. The 16 bytes are the 8-byte PNG signature, the chunk length 13 and the
    // chunk name IHDR.
    std::string bytes("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
    for (std::uint32_t value : {width, height}) {
        // PNG stores numbers with the highest byte first: 12000 is 0x2EE0 and goes out as 00 00 2E
        // E0. The cast keeps the low eight bits of each shifted value. Nothing follows the two
        // sizes, so the text is a header to look at and not a picture that could be decoded.
        for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>(value >> shift);
    }
    return bytes;
}

// Counts the recorded calls that begin with the prefix, so "decode" matches whatever arguments
// follow it. Searching backwards from position 0 can match at the very start only, which makes
// rfind a test for a prefix.
long countOf(const std::string& prefix) {
    const auto& calls = recordedCalls();
    return std::count_if(calls.begin(), calls.end(),
                         [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
}

// Puts the B G R A bytes together as 0xAARRGGBB, so that a colour can be compared as one number.
// The picture must not be empty, as its pixels are read unchecked. The value the tests expect,
// 0x99734D26, comes from alpha 153: C0 is 192 and 192 x 153 / 255 is 115, or 73 in hex; 80 becomes
// 77, or 4D; 40 becomes 38, or 26.
std::uint32_t firstPixel(const PreparedPicture& picture) {
    const std::uint8_t* pixel = picture.pixels();
    return static_cast<std::uint32_t>(pixel[3]) << 24 | pixel[2] << 16 | pixel[1] << 8 | pixel[0];
}

// Gives each test one decodable photo and an empty mask state. The state belongs to the process
// and not to the fixture, so it outlives a test unless it is released at both ends.
class PicturePreparation : public testing::Test {
protected:
    void SetUp() override {
        // Tests below compare absolute figures, such as 800 rows read or a single decode, without
        // clearing anything first, so the counts must start from nothing here.
        fake::resetAllFakes();
        releaseProcessState();
        FakePicture photo;
        photo.size = {1000, 800};
        photo.stamp = {52000, 133};
        pictureDecoderFake().files["D:\\photo.jpg"] = photo;
    }
    void TearDown() override { releaseProcessState(); }

    // Asks for a single size and returns its outcome. preparePictures answers with one outcome per
    // size requested, in the same order, so index 0 is the one wanted.
    PictureOutcome prepare(const PictureSource& source, std::int32_t opacity = 60, PixelSize size = maskSize,
                           const PictureFraming& framing = {}) {
        return preparePictures(processState().mask, source, opacity, {size}, framing).at(0);
    }
    MaskState& mask() { return processState().mask; }
    // The one picture held; an empty one when there is none.
    const PreparedPicture& held() {
        static const PreparedPicture none;
        return mask().pictures.empty() ? none : mask().pictures.front().picture;
    }
    // Number 0 goes with a path; the numbers 1 to 4 with an empty path pick a built-in picture.
    const PictureSource photo{0, "D:\\photo.jpg"};
};

TEST_F(PicturePreparation, APictureIsDrawnOnceAtTheMaskSizeAndKeptForTheSame) {
    EXPECT_EQ(prepare(photo), PictureOutcome::Prepared);
    ASSERT_FALSE(held().empty());
    EXPECT_EQ(held().size(), maskSize);
    // The fake's colour C0 80 40, opaque, at 60 %: alpha 153 and the colours weighted by it.
    EXPECT_EQ(firstPixel(held()), 0x99734D26u);
    // No native sizes are registered for this photo, so it is decoded at its full 1000 x 800.
    EXPECT_EQ(pictureDecoderFake().rowsRead, 800u) << "every source row read once";
    const platform::SurfaceId surface = held().surface();

    // Only the call log is cleared. The row counter keeps its 800, so finding 800 again at the end
    // proves that the second call read no rows.
    recordedCalls().clear();
    EXPECT_EQ(prepare(photo), PictureOutcome::Kept);
    EXPECT_EQ(held().surface(), surface);
    // The file still has to be opened on each rebuild, since its stamp is what tells a replaced
    // file from the one already drawn.
    EXPECT_EQ(recordedCalls(), std::vector<std::string>{"openFile D:\\photo.jpg"}) << "the file is only looked at";
    EXPECT_EQ(pictureDecoderFake().rowsRead, 800u);
}

// Screens of several sizes: one picture per size, all drawn from one decode,
// each kept while a screen of its size is masked; one no screen keeps goes
// before the next is decoded.
TEST_F(PicturePreparation, OnePicturePerScreenSizeKeptWhileThatSizeIsMasked) {
    const PixelSize primary{200, 100}, second{120, 90}, third{64, 48};
    // The first size is asked for twice, as with two equal screens. The repeat finds the picture
    // drawn a moment earlier in the same call and counts as kept, which leaves two pictures for
    // three requests.
    EXPECT_EQ(preparePictures(mask(), photo, 60, {primary, second, primary}),
              (std::vector<PictureOutcome>{PictureOutcome::Prepared, PictureOutcome::Prepared, PictureOutcome::Kept}));
    EXPECT_EQ(countOf("decode"), 1) << "both sizes drawn from one decode";
    ASSERT_EQ(mask().pictures.size(), 2u);
    ASSERT_NE(preparedPictureAt(mask(), second), nullptr);
    EXPECT_EQ(preparedPictureAt(mask(), second)->size(), second);
    // The ids are noted now because the next call drops the second picture, after which a pointer
    // to it could no longer be followed.
    const platform::SurfaceId primarySurface = preparedPictureAt(mask(), primary)->surface();
    const platform::SurfaceId secondSurface = preparedPictureAt(mask(), second)->surface();

    recordedCalls().clear();
    EXPECT_EQ(preparePictures(mask(), photo, 60, {primary, third}),
              (std::vector<PictureOutcome>{PictureOutcome::Kept, PictureOutcome::Prepared}));
    // Releasing before decoding keeps the picture that is going and the one being drawn from
    // taking up memory together. The second size goes because the new list does not name it.
    EXPECT_TRUE(callsInOrder(recordedCalls(), {"releaseSurface " + std::to_string(secondSurface), "decode",
                                                    "createSurface 64x48"}))
        << testing::PrintToString(recordedCalls());
    EXPECT_EQ(countOf("decode"), 1) << "the kept size is not decoded again";
    EXPECT_EQ(preparedPictureAt(mask(), primary)->surface(), primarySurface);
    EXPECT_EQ(preparedPictureAt(mask(), second), nullptr);
    EXPECT_EQ(layeredSurfaceFake().liveSurfaces.size(), 2u);
}

TEST_F(PicturePreparation, AnythingThatDiffersIsDrawnAnewAfterTheOldPictureIsReleased) {
    // A full copy, stamp included, so the case with another file differs from the held picture in
    // its path alone.
    pictureDecoderFake().files["D:\\other.jpg"] = pictureDecoderFake().files["D:\\photo.jpg"];
    pictureDecoderFake().memory[assets::builtinPicture1File.data] = FakePicture{"", true, {1920, 1080}};
    // Each case draws the plain photo, applies its change and asks again. The change runs between
    // the two calls, so a new stamp is seen by the second call only; cases without a change differ
    // in their arguments instead.
    const struct {
        const char* name;
        std::function<void()> change;
        PictureSource source;
        std::int32_t opacity;
        PixelSize size;
        PictureFraming framing;
    } cases[] = {
        {"the file replaced, same size",
         [] { pictureDecoderFake().files["D:\\photo.jpg"].stamp.lastWrite += 1; },
         {0, "D:\\photo.jpg"},
         60,
         maskSize},
        {"the file replaced, same time",
         [] { pictureDecoderFake().files["D:\\photo.jpg"].stamp.size += 1; },
         {0, "D:\\photo.jpg"},
         60,
         maskSize},
        {"another opacity", [] {}, {0, "D:\\photo.jpg"}, 61, maskSize},
        {"another rectangle", [] {}, {0, "D:\\photo.jpg"}, 60, {200, 101}},
        {"another file", [] {}, {0, "D:\\other.jpg"}, 60, maskSize},
        {"a built-in picture", [] {}, {1, ""}, 60, maskSize},
        {"filled", [] {}, {0, "D:\\photo.jpg"}, 60, maskSize, {PictureFit::Fill, 0}},
        {"fitted", [] {}, {0, "D:\\photo.jpg"}, 60, maskSize, {PictureFit::Fit, 0}},
        {"fitted beside another colour", [] {}, {0, "D:\\photo.jpg"}, 60, maskSize, {PictureFit::Fit, 0xFF}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(prepare(photo), PictureOutcome::Prepared) << c.name;  // from a fresh state each time
        const platform::SurfaceId old = held().surface();
        c.change();
        recordedCalls().clear();
        EXPECT_EQ(prepare(c.source, c.opacity, c.size, c.framing), PictureOutcome::Prepared) << c.name;
        const std::string created =
            "createSurface " + std::to_string(c.size.width) + "x" + std::to_string(c.size.height);
        EXPECT_TRUE(callsInOrder(recordedCalls(), {"releaseSurface " + std::to_string(old), "decode", created}))
            << c.name << ": " << testing::PrintToString(recordedCalls());
        EXPECT_EQ(layeredSurfaceFake().liveSurfaces.size(), 1u) << c.name;
        EXPECT_EQ(mask().pictures.at(0).origin.opacity, c.opacity) << c.name;
        // Asking once more with the same arguments must find a match, which shows that the new
        // picture was recorded under its new origin and not under that of the one it replaced.
        EXPECT_EQ(prepare(c.source, c.opacity, c.size, c.framing), PictureOutcome::Kept) << c.name;
        releaseProcessState();
    }
}

TEST_F(PicturePreparation, EachBuiltInPictureIsItsOwnAsset) {
    const assets::EmbeddedFile* files[] = {&assets::builtinPicture1File, &assets::builtinPicture2File,
                                           &assets::builtinPicture3File, &assets::builtinPicture4File};
    for (std::uint8_t n = 1; n <= 4; ++n) {
        FakePicture picture{"", true, {1920, 1080}};
        // The blues 50, 100, 150 and 200 tell the four assets apart. At full opacity alpha is 254,
        // so they are drawn as 50, 100, 149 and 199, and two assets swapped by mistake would show.
        // The state is not released between the pictures, so being prepared also means that a
        // change of number alone is noticed.
        picture.blue = static_cast<std::uint8_t>(n * 50);
        pictureDecoderFake().memory[files[n - 1]->data] = picture;
    }
    for (std::int32_t n = 1; n <= 4; ++n) {
        ASSERT_EQ(prepare({n, ""}, 100), PictureOutcome::Prepared) << n;
        EXPECT_EQ(firstPixel(held()) & 0xFF, (n * 50u * 254 + 127) / 255) << n;
    }
}

TEST_F(PicturePreparation, WithoutAShowablePictureTheRecordIsEmpty) {
    FakePicture undecodable;
    undecodable.decodable = false;
    FakePicture announcedHuge{pngHeader(12000, 10001), true, {12000, 10001}};
    FakePicture decodedHuge{"", true, {20000, 20000}};
    // The photo is copied into the new list before the assignment replaces the old contents, so it
    // stays registered for the step that starts each case.
    pictureDecoderFake().files = {{"bad.png", undecodable},
                                  {"announced.png", announcedHuge},
                                  {"decoded.tif", decodedHuge},
                                  {"D:\\photo.jpg", pictureDecoderFake().files["D:\\photo.jpg"]}};
    // The decode count tells how far each case gets. A header announcing 12000 x 10001, or
    // 120,012,000 pixels, is refused without a decode, while a file with no readable header has to
    // be decoded before its size is known. The last case asks for 200 x 99 because the photo at
    // the mask's own size would be kept and no surface requested.
    const struct {
        const char* name;
        PictureSource source;
        PixelSize size;
        long decodes;
        bool surfacesFail;
    } cases[] = {
        {"no picture named", {}, maskSize, 0, false},
        {"a missing file", {0, "missing.png"}, maskSize, 0, false},
        {"an undecodable file", {0, "bad.png"}, maskSize, 1, false},
        {"more pixels announced than shown", {0, "announced.png"}, maskSize, 0, false},
        {"more pixels decoded than shown", {0, "decoded.tif"}, maskSize, 1, false},
        {"no rectangle", photo, {0, 100}, 0, false},
        {"no memory for the surface", photo, {200, 99}, 1, true},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(prepare(photo), PictureOutcome::Prepared) << c.name;
        recordedCalls().clear();
        // Set only after the photo is drawn, since that first picture needs a surface of its own.
        // It is switched back at the end of the round for the same reason.
        layeredSurfaceFake().surfacesFail = c.surfacesFail;
        EXPECT_EQ(prepare(c.source, 60, c.size), PictureOutcome::Empty) << c.name;
        EXPECT_TRUE(held().empty()) << c.name;
        EXPECT_TRUE(layeredSurfaceFake().liveSurfaces.empty()) << c.name << ": the earlier picture is released";
        EXPECT_EQ(countOf("decode"), c.decodes) << c.name;
        // Holds for the failed surface too: the surface is created before the codec is told to
        // start on the rows.
        EXPECT_EQ(countOf("startRows"), 0) << c.name;
        layeredSurfaceFake().surfacesFail = false;
    }
}

// Shapes within the pixel count that once crashed the scale: a band of
// 2.56 GB, one whose size wrapped to 64 bytes while the codec was told 268 MB,
// a ring of 500 MB; and shrinks whose filter weights went negative. Each is
// tried as announced by its header (refused before the codec decodes) and as
// only the codec tells it. None gets a surface or has a row read.
TEST_F(PicturePreparation, APictureOfExtremeShapeIsEmptyAndCostsNoSurface) {
    // 40,000,000 x 3 is exactly 120 million pixels, so only the limit on a side refuses it.
    // 67,108,865 is 2^26 + 1, and 64 bytes for each column come to 2^32 + 64, which 32 bits hold
    // as 64. The last three shapes are acceptable as pictures and fail only against the 200 x 100
    // mask, which the header check does not weigh, so they are decoded first.
    const struct {
        const char* name;
        PixelSize size;
        bool refusedBeforeDecoding;  // when its header announces it
    } cases[] = {
        {"40,000,000 x 3, at the pixel count", {40'000'000, 3}, true},
        {"67,108,865 x 1", {67'108'865, 1}, true},
        {"3 x 33,000,000", {3, 33'000'000}, true},
        {"a side one longer than the longest", {longestPictureSide + 1, 2}, true},
        {"a column one longer than the longest", {2, longestPictureSide + 1}, true},
        {"shrunk more than 128 times across", {200 * largestShrink + 1, 100}, false},
        {"shrunk more than 128 times down", {200, 100 * largestShrink + 1}, false},
        {"the longest side into the mask", {longestPictureSide, 1}, false},
    };
    for (const auto& c : cases) {
        for (const bool announced : {true, false}) {
            const std::string name = std::string(c.name) + (announced ? ", announced" : ", decoded");
            pictureDecoderFake().files["D:\\shape.png"] =
                FakePicture{announced ? pngHeader(c.size.width, c.size.height) : "", true, c.size};
            ASSERT_EQ(prepare(photo), PictureOutcome::Prepared) << name;
            recordedCalls().clear();
            EXPECT_EQ(prepare({0, "D:\\shape.png"}), PictureOutcome::Empty) << name;
            EXPECT_TRUE(held().empty()) << name;
            EXPECT_TRUE(layeredSurfaceFake().liveSurfaces.empty()) << name << ": the earlier picture is released";
            EXPECT_EQ(countOf("decode"), announced && c.refusedBeforeDecoding ? 0 : 1) << name;
            // Neither count can be negative, so a sum of zero means that both are zero.
            EXPECT_EQ(countOf("createSurface") + countOf("startRows"), 0) << name;
        }
    }
}

// Just inside every bound the picture is drawn, the rows it takes read once.
TEST_F(PicturePreparation, APictureAtTheBoundsOfItsShapeIsDrawn) {
    // In the second case the last drawn row, 99, sits at source row 99 x 128 = 12,672 and its
    // share reaches 64 rows further, so reading stops after 12,736 of the 12,800 rows.
    const struct {
        PixelSize size;
        PixelSize mask;
        PictureFit fit;
        std::uint64_t rowsRead;
    } cases[] = {
        {{200 * largestShrink, 100}, maskSize, PictureFit::Stretch, 100},
        // The last drawn row's share ends half a shrink short of the bottom.
        {{200, 100 * largestShrink}, maskSize, PictureFit::Stretch, 100 * largestShrink - largestShrink / 2},
        {{longestPictureSide, 2}, {1920, 1040}, PictureFit::Stretch, 2},
        {{longestPictureSide, 2}, {1920, 1040}, PictureFit::Fit, 2},  // drawn 1920 x 1 across the middle
        {{2, longestPictureSide}, {1920, 1040}, PictureFit::Fill, 16},  // its middle 2 x 1.08, in one band
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + " fit " +
                                 std::to_string(static_cast<int>(c.fit));
        pictureDecoderFake().files["D:\\shape.png"] = FakePicture{pngHeader(c.size.width, c.size.height), true, c.size};
        // The counter adds up over the cases, so each starts again from zero to give its own
        // figure.
        pictureDecoderFake().rowsRead = 0;
        EXPECT_EQ(prepare({0, "D:\\shape.png"}, 60, c.mask, {c.fit, 0}), PictureOutcome::Prepared) << name;
        ASSERT_FALSE(held().empty()) << name;
        EXPECT_EQ(held().size(), c.mask) << name;
        EXPECT_EQ(pictureDecoderFake().rowsRead, c.rowsRead) << name;
        // Rounding down matters for the fitted strip one row high: the 1039 empty rows split into
        // 519 above and 520 below, so the strip is row 519, which is (1040 - 1) / 2. The column is
        // halved before it is multiplied by four, so the offset falls on the start of a pixel.
        const std::uint8_t* centre =
            held().pixels() + (c.mask.height - 1) / 2 * held().stride() + (c.mask.width - 1) / 2 * 4;
        EXPECT_EQ(static_cast<std::uint32_t>(centre[3]) << 24 | centre[2] << 16 | centre[1] << 8 | centre[0],
                  0x99734D26u)
            << name << ": the fake's colour at 60 %";
        releaseProcessState();
    }
}

// Whatever the codec or the allocator throws while a picture is drawn ends in
// no picture, with its surface released; the next rebuild tries again.
TEST_F(PicturePreparation, NothingThrownWhileDrawingEscapes) {
    // The plain 7 does not derive from std::exception, so a handler for that type alone would let
    // it through.
    const std::exception_ptr thrown[] = {std::make_exception_ptr(std::bad_alloc()),
                                         std::make_exception_ptr(std::length_error("vector")),
                                         std::make_exception_ptr(std::runtime_error("codec")),
                                         std::make_exception_ptr(7)};
    for (const std::exception_ptr& exception : thrown) {
        pictureDecoderFake().files["D:\\photo.jpg"].thrownByRows = exception;
        std::vector<PictureOutcome> outcomes;
        // Two sizes are asked for, so that a failure in the shared decode must yield an outcome
        // for both and not for the first alone.
        EXPECT_NO_THROW(outcomes = preparePictures(mask(), photo, 60, {maskSize, {120, 90}}));
        EXPECT_EQ(outcomes, (std::vector<PictureOutcome>{PictureOutcome::Empty, PictureOutcome::Empty}));
        EXPECT_TRUE(mask().pictures.empty());
        EXPECT_TRUE(layeredSurfaceFake().liveSurfaces.empty());
        pictureDecoderFake().files["D:\\photo.jpg"].thrownByRows = nullptr;
        EXPECT_EQ(prepare(photo), PictureOutcome::Prepared);
        releaseProcessState();
    }
}

TEST_F(PicturePreparation, AFileThatFailedIsTriedAgainAtTheNextRebuild) {
    // A failure must not be remembered: the same source at the same size is asked for again, and
    // only the file's appearance has changed.
    EXPECT_EQ(prepare({0, "later.png"}), PictureOutcome::Empty);
    pictureDecoderFake().files["later.png"] = FakePicture{"", true, {64, 48}};
    EXPECT_EQ(prepare({0, "later.png"}), PictureOutcome::Prepared);
}

TEST_F(PicturePreparation, DecodesAtTheSmallestSizeTheCodecReachesThatCoversTheRectangle) {
    // 125 x 100 is high enough for the 200 x 100 mask but too narrow, so the next size up, 250 x
    // 200, is taken and 200 rows are read instead of 800.
    pictureDecoderFake().files["D:\\photo.jpg"].native = {{500, 400}, {250, 200}, {125, 100}};
    EXPECT_EQ(prepare(photo), PictureOutcome::Prepared);
    EXPECT_TRUE(callsInOrder(recordedCalls(), {"decode", "startRows 250x200"}));
    EXPECT_EQ(pictureDecoderFake().rowsRead, 200u);
}

// The covering size is taken in the picture's stored directions, after the
// turn its tag asks for: a photo stored 6000 x 4000 and seen upright 4000 x
// 6000, filled into 1280 x 720, is cut to 4000 x 2250 as seen, which is
// 2250 x 4000 as stored, and needs the half size; fitted, it is drawn at
// 480 x 720 and an eighth does. A stretched picture never has its tag read.
TEST_F(PicturePreparation, TheDecodeSizeCoversThePictureAsDrawnAfterItsTurn) {
    // Stretched to 1280 x 720, the quarter size 1500 x 1000 is the last that covers both sides.
    // Filled with tag 6, the part used would be only 562 x 1000 at a quarter, while 720 x 1280 is
    // needed in stored directions, so the half size is taken. Fitted with tag 6, 720 x 480 is
    // needed as stored and 750 x 500 suffices.
    const struct {
        std::int32_t tag;
        PictureFit fit;
        const char* decoded;
        bool tagRead;
    } cases[] = {
        {6, PictureFit::Stretch, "startRows 1500x1000", false}, {1, PictureFit::Fill, "startRows 1500x1000", true},
        {6, PictureFit::Fill, "startRows 3000x2000", true},     {8, PictureFit::Fill, "startRows 3000x2000", true},
        {0, PictureFit::Fit, "startRows 1500x1000", true},      {6, PictureFit::Fit, "startRows 750x500", true},
    };
    for (const auto& c : cases) {
        FakePicture camera{"", true, {6000, 4000}, true, {{3000, 2000}, {1500, 1000}, {750, 500}}};
        camera.orientationTag = c.tag;
        pictureDecoderFake().files["D:\\camera.jpg"] = camera;
        recordedCalls().clear();
        EXPECT_EQ(prepare({0, "D:\\camera.jpg"}, 60, {1280, 720}, {c.fit, 0}), PictureOutcome::Prepared) << c.tag;
        EXPECT_TRUE(callsInOrder(recordedCalls(), {"decode", c.decoded}))
            << "tag " << c.tag << ", fit " << static_cast<int>(c.fit) << ": "
            << testing::PrintToString(recordedCalls());
        EXPECT_EQ(countOf("orientationTag"), c.tagRead ? 1 : 0) << c.tag;
        // The next case stores a different camera picture under the same path, so the held one is
        // dropped to start each case from nothing.
        releaseProcessState();
    }
}

}  // namespace
}  // namespace duskpane
