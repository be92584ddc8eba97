/*
 * Checks the arithmetic of drawing a picture at another size: colours, averaging, reading order
 * and the limits on shape. Most tests paint a SourcePicture in memory, pass it to scale, which
 * runs scalePicture through the picture's row reader into a buffer, and compare pixels with what
 * premultiplied works out on its own. The limits and the choice of decode size are tested on sizes
 * alone, with no pixels, so huge pictures cost no memory. The list of rows asked for grows with
 * each scaling of the same source, so a test that checks it uses a fresh one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mask/alpha.h"
#include "mask/picture_scaling.h"

namespace duskpane {
namespace {

// A BGRA picture held in memory, read by scalePicture through a row reader
// that notes which rows it was asked for.
struct SourcePicture {
    PixelSize size;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> rowsAsked;

    // Goes through set for each pixel, and the first call also allocates the buffer. The pixel
    // count is a 32-bit product, so this suits small pictures only. With a width of zero the loop
    // does not run, and nothing is divided by it.
    SourcePicture(PixelSize pictureSize, std::uint32_t bgra) : size(pictureSize) {
        for (std::uint32_t i = 0; i < size.width * size.height; ++i) set(i % size.width, i / size.width, bgra);
    }
    // Reads from the top row only, which is enough for the pictures one row high that use it.
    std::uint32_t at(std::uint32_t x) const {
        std::uint32_t value = 0;
        for (int c = 0; c < 4; ++c) value |= static_cast<std::uint32_t>(pixels[x * 4 + c]) << (8 * c);
        return value;
    }
    void set(std::uint32_t x, std::uint32_t y, std::uint32_t bgra) {
        // Takes effect on the first call only; after that the size already matches and the pixels
        // stay as they are.
        pixels.resize(static_cast<std::size_t>(size.width) * size.height * 4);
        for (int c = 0; c < 4; ++c) pixels[(y * size.width + x) * 4 + c] = static_cast<std::uint8_t>(bgra >> (8 * c));
    }
    // The reader holds a pointer to this picture, so the picture must stay alive and in place
    // while the reader is in use. Rows are placed by the caller's stride, which need not equal the
    // width of a row in bytes.
    PictureRowReader reader() {
        return [this](std::uint32_t first, std::uint32_t count, std::uint8_t* rows, std::int32_t stride) {
            for (std::uint32_t row = first; row < first + count; ++row) {
                rowsAsked.push_back(row);
                std::copy_n(&pixels[row * size.width * 4], size.width * 4, rows + (row - first) * stride);
            }
            return true;
        };
    }
};

// The target buffer with its size. Rows follow each other without padding, so the stride is four
// times the width, and at gives a pixel as 0xAARRGGBB.
struct Scaled {
    PixelSize size;
    std::vector<std::uint8_t> pixels;
    std::uint32_t at(std::uint32_t x, std::uint32_t y) const {
        std::uint32_t value = 0;
        for (int c = 0; c < 4; ++c)
            value |= static_cast<std::uint32_t>(pixels[(y * size.width + x) * 4 + c]) << (8 * c);
        return value;
    }
};

// Draws the whole picture stretched over the target, with no turn. The buffer starts as 0xEE
// bytes, so a pixel that is never written shows up as EEEEEEEE. Stretching leaves no bands, so the
// mask colour passed as 0 does not matter. The check is an EXPECT because GoogleTest allows ASSERT
// only in functions that return nothing.
Scaled scale(SourcePicture& source, bool opaque, std::int32_t opacity, PixelSize target) {
    Scaled result{target, std::vector<std::uint8_t>(static_cast<std::size_t>(target.width) * target.height * 4, 0xEE)};
    EXPECT_TRUE(scalePicture(source.size, opaque, source.reader(),
                             layOutPicture(source.size, 1, PictureFit::Stretch, target), opacity, 0,
                             result.pixels.data(), static_cast<std::int32_t>(target.width * 4)));
    return result;
}

// B, G, R and A of the premultiplied pixel a picture pixel becomes at that opacity.
std::uint32_t premultiplied(std::uint32_t bgra, std::int32_t opacity) {
    // Opacity is applied to alpha first, and the colours are then weighted by the result. Adding
    // 127 before dividing by 255 rounds to the nearest value: 128 at alpha 153 is 19584, and 19711
    // / 255 gives 77. The division is done before the shift, so each channel is rounded by itself.
    const std::uint32_t alpha = scaledAlpha(static_cast<std::uint8_t>(bgra >> 24), opacity);
    std::uint32_t value = alpha << 24;
    for (int c = 0; c < 3; ++c) value |= ((bgra >> (8 * c) & 0xFF) * alpha + 127) / 255 << (8 * c);
    return value;
}

std::string hex(std::uint32_t value) {
    // Room for eight digits and the closing zero. Values are compared as text so that a failure
    // shows the four channels side by side.
    char text[12];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

TEST(PictureScaling, AnEvenPictureStaysEvenAtAnySizeWithTheScaledAlpha) {
    // The weights that make up a drawn pixel must add up to exactly one, or an even colour would
    // drift by a step somewhere. The last two opacities lie outside the range and are passed on as
    // they are, while the expected value is clamped, so scalePicture has to clamp for itself.
    const struct {
        std::uint32_t bgra;
        bool opaque;
        std::int32_t opacity;
    } colours[] = {{0xFF3080C0, true, 60},  {0xFF3080C0, true, 100}, {0x80FF2040, false, 60}, {0xCD102030, false, 60},
                   {0x00FFFFFF, false, 60}, {0xFFFFFFFF, false, -5}, {0xFFFFFFFF, true, 150}};
    // These cover the same size, growing and shrinking, and with 64 x 1 growing across while
    // shrinking down.
    const PixelSize sizes[] = {{7, 5}, {7, 3}, {19, 11}, {3, 2}, {1, 1}, {64, 1}};
    for (const auto& colour : colours) {
        for (const PixelSize target : sizes) {
            SourcePicture source({7, 5}, colour.bgra);
            const Scaled scaled = scale(source, colour.opaque, colour.opacity, target);
            const std::uint32_t expected = premultiplied(colour.bgra, clampOpacity(colour.opacity));
            for (std::uint32_t y = 0; y < target.height; ++y) {
                for (std::uint32_t x = 0; x < target.width; ++x) {
                    ASSERT_EQ(hex(scaled.at(x, y)), hex(expected))
                        << hex(colour.bgra) << " at " << colour.opacity << " % to " << target.width << "x"
                        << target.height << ", pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST(PictureScaling, TheSameSizeCopiesAndALargeShrinkAveragesWhatItPassesOver) {
    SourcePicture source({12, 1}, 0xFF000000);
    const std::uint32_t greys[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    // Multiplying by 0x010101 copies the grey into blue, green and red: 10 becomes 0A0A0A.
    for (std::uint32_t x = 0; x < 12; ++x) source.set(x, 0, 0xFF000000 | greys[x] * 0x010101);
    const Scaled same = scale(source, true, 100, {12, 1});
    for (std::uint32_t x = 0; x < 12; ++x) EXPECT_EQ(same.at(x, 0), premultiplied(source.at(x), 100)) << x;
    // A quarter of the size: three source pixels around each fourth one,
    // the first cut off at the picture's edge.
    const Scaled quarter = scale(source, true, 100, {3, 1});
    // Drawn pixels 0, 1 and 2 sit at source pixels 0, 4 and 8. The first averages 10 and 20, as
    // nothing lies to its left; the second 40, 50 and 60; the third 80, 90 and 100. Source pixels
    // two steps away, such as 30 and 70, carry no weight.
    const std::uint32_t averages[] = {15, 50, 90};
    for (std::uint32_t x = 0; x < 3; ++x) EXPECT_EQ(quarter.at(x, 0) & 0xFF, (averages[x] * 254 + 127) / 255) << x;
    // Half the size still interpolates between neighbours, which here lands on every other pixel.
    const Scaled half = scale(source, true, 100, {6, 1});
    // Drawn pixel x sits at source pixel 2x exactly, so the neighbours get no share and the greys
    // are 10, 30, 50 and so on up to 110.
    for (std::uint32_t x = 0; x < 6; ++x) EXPECT_EQ(half.at(x, 0) & 0xFF, (greys[2 * x] * 254 + 127) / 255) << x;
}

TEST(PictureScaling, GrowingInterpolatesFromTheFirstPixelAndHoldsTheLastToTheEdge) {
    // Black and white side by side, four times as wide, placed as GDI+ placed
    // them: black at the first pixel, then steps of a quarter, then white to
    // the edge, where GDI+ faded it into transparency.
    SourcePicture source({2, 1}, 0xFF000000);
    // Drawn pixel x sits at source position x / 4, with no half-pixel shift. Positions 0.25, 0.5
    // and 0.75 give 64, 128 and 191 of 255, which at alpha 254 become 64, 127 and 190. From pixel
    // 4 on the position is at or past the last source pixel, whose colour is held.
    source.set(1, 0, 0xFFFFFFFF);
    const Scaled wide = scale(source, true, 100, {8, 1});
    std::vector<std::uint32_t> greys;
    for (std::uint32_t x = 0; x < 8; ++x) greys.push_back(wide.at(x, 0) & 0xFF);
    const std::uint32_t white = 254;  // at 100 % opacity
    EXPECT_EQ(greys, (std::vector<std::uint32_t>{0, (64 * white + 127) / 255, (128 * white + 127) / 255,
                                                 (191 * white + 127) / 255, white, white, white, white}));
}

TEST(PictureScaling, TransparentNeighboursDoNotDarkenTheColourNextToThem) {
    // Weighted by alpha, a red pixel beside a fully transparent black one
    // stays red wherever any of it shows.
    SourcePicture source({2, 1}, 0x00000000);
    // Drawn pixel 1 lies halfway between the two. Averaging the colours without regard to alpha
    // would give a red of about 128, and premultiplying that by an alpha of about 127 would leave
    // 64, half as bright as it should be.
    source.set(0, 0, 0xFFFF0000);
    const Scaled wide = scale(source, false, 100, {4, 1});
    for (std::uint32_t x = 0; x < 4; ++x) {
        const std::uint32_t pixel = wide.at(x, 0);
        const std::uint32_t alpha = pixel >> 24, red = pixel >> 16 & 0xFF;
        EXPECT_LE(pixel & 0xFFFF, 0u) << x;
        // Pure red premultiplied equals its alpha, so the two may differ by rounding only. This
        // also holds where the pixel is fully transparent and both are zero.
        EXPECT_NEAR(red, alpha, 1u) << "pixel " << x << ": " << hex(pixel);
    }
    // Makes sure that the fade is really there: pixel 1 is half covered, while pixel 2 sits on the
    // transparent one.
    EXPECT_GT(wide.at(1, 0) >> 24, wide.at(2, 0) >> 24);
}

TEST(PictureScaling, ReadsEverySourceRowOnceFromTheTop) {
    // The heights shrink, grow and keep the 40 source rows. Comparing the whole list catches a row
    // that is skipped, read twice or read out of turn, even when growing, where one source row
    // serves several drawn ones.
    for (const PixelSize target : {PixelSize{5, 3}, PixelSize{5, 70}, PixelSize{5, 40}}) {
        SourcePicture source({9, 40}, 0xFF808080);
        scale(source, true, 60, target);
        std::vector<std::uint32_t> expected(40);
        for (std::uint32_t row = 0; row < 40; ++row) expected[row] = row;
        EXPECT_EQ(source.rowsAsked, expected) << "to a height of " << target.height;
    }
}

TEST(PictureScaling, AFailedReadOrAnUnshowableSizeDrawsNothing) {
    std::vector<std::uint8_t> out(16, 0);
    const PictureRowReader failing = [](std::uint32_t, std::uint32_t, std::uint8_t*, std::int32_t) { return false; };
    // Called with zero sizes below, so layOutPicture itself has to cope with an empty source or
    // target; refusing to draw is left to scalePicture.
    const auto stretched = [](PixelSize source, PixelSize target) {
        return layOutPicture(source, 1, PictureFit::Stretch, target);
    };
    EXPECT_FALSE(scalePicture({2, 2}, true, failing, stretched({2, 2}, {2, 2}), 60, 0, out.data(), 8));
    SourcePicture source({2, 2}, 0xFFFFFFFF);
    EXPECT_FALSE(scalePicture({0, 2}, true, source.reader(), stretched({0, 2}, {2, 2}), 60, 0, out.data(), 8));
    EXPECT_FALSE(scalePicture({2, 2}, true, source.reader(), stretched({2, 2}, {0, 2}), 60, 0, out.data(), 8));
    EXPECT_FALSE(scalePicture({2, 2}, true, source.reader(), layOutPicture({2, 2}, 6, PictureFit::Fit, {2, 0}), 60,
                              0, out.data(), 8));
    // The empty sizes are refused before the first row is requested. The failing reader is a
    // separate one and leaves no trace in this list.
    EXPECT_TRUE(source.rowsAsked.empty());
}

TEST(PictureScaling, TheLargestShowablePictureHasAHundredAndTwentyMegapixels) {
    EXPECT_FALSE(unshowableSize({12000, 10000}));
    EXPECT_TRUE(unshowableSize({12000, 10001}));
    // Both sides are within the longest allowed, so the count refuses it. The product,
    // 4,294,836,225, still fits in 32 unsigned bits but would turn negative in a signed 32-bit
    // number.
    EXPECT_TRUE(unshowableSize({65535, 65535}));
    EXPECT_TRUE(unshowableSize({0, 1080}));
    EXPECT_FALSE(unshowableSize({1, 1}));
}

TEST(PictureScaling, TheShapeOfAPictureItsShrinkAndItsSurfaceAreBounded) {
    // Sizes are picked so that one limit decides. 65,536 x 1831 is 119,996,416 pixels, under the
    // 120 million, so only its side is too long. A surface of 16,384 x 16,384 at four bytes a
    // pixel is exactly 2^30 bytes, and one row more goes over although both sides are allowed. For
    // the turned pictures the shrink has to be measured along the side on which the columns end
    // up.
    const struct {
        const char* name;
        PixelSize source;
        PixelSize target;
        std::int32_t tag;
        PictureFit fit;
        bool drawable;
    } cases[] = {
        {"40,000,000 x 3, at the pixel count", {40'000'000, 3}, {1920, 1040}, 1, PictureFit::Stretch, false},
        {"67,108,865 x 1", {67'108'865, 1}, {1920, 1040}, 1, PictureFit::Stretch, false},
        {"3 x 33,000,000", {3, 33'000'000}, {1920, 1040}, 1, PictureFit::Stretch, false},
        {"the longest side", {65'535, 1831}, {1920, 1040}, 1, PictureFit::Stretch, true},
        {"one longer", {65'536, 1831}, {1920, 1040}, 1, PictureFit::Stretch, false},
        {"the longest column, fitted", {1831, 65'535}, {1920, 1040}, 1, PictureFit::Fit, true},
        {"one longer, fitted", {1831, 65'536}, {1920, 1040}, 1, PictureFit::Fit, false},
        {"shrunk 128 times across", {25'600, 10}, {200, 10}, 1, PictureFit::Stretch, true},
        {"a pixel more", {25'601, 10}, {200, 10}, 1, PictureFit::Stretch, false},
        {"shrunk 128 times down", {10, 12'800}, {10, 100}, 1, PictureFit::Stretch, true},
        {"a pixel more", {10, 12'801}, {10, 100}, 1, PictureFit::Stretch, false},
        // Turned a quarter, the picture's 25,601 columns are drawn down the mask's 200 rows.
        {"a pixel more, turned and fitted", {25'601, 10}, {10, 200}, 6, PictureFit::Fit, false},
        {"shrunk 128 times, turned and fitted", {25'600, 10}, {10, 200}, 6, PictureFit::Fit, true},
        {"the longest surface side", {100, 100}, {65'535, 10}, 1, PictureFit::Stretch, true},
        {"a surface side longer", {100, 100}, {65'536, 10}, 1, PictureFit::Stretch, false},
        {"a surface of 1 GB", {100, 100}, {16'384, 16'384}, 1, PictureFit::Stretch, true},
        {"a surface of more", {100, 100}, {16'384, 16'385}, 1, PictureFit::Stretch, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawableLayout(c.source, layOutPicture(c.source, c.tag, c.fit, c.target)), c.drawable) << c.name;
    }
    EXPECT_TRUE(unshowableSize({longestPictureSide + 1, 1}));
    EXPECT_TRUE(unshowableSize({1, longestPictureSide + 1}));
    EXPECT_FALSE(unshowableSize({longestPictureSide, 1}));
    EXPECT_TRUE(unusableSurfaceSize({0, 1}));
    EXPECT_FALSE(unusableSurfaceSize({1, 1}));
    EXPECT_TRUE(unusableSurfaceSize({1, longestSurfaceSide + 1}));
}

TEST(PictureScaling, AnUndrawableLayoutReadsNothingAndLeavesTheTargetAlone) {
    // One pixel over 200 x 128 = 25,600, the widest that can be shrunk to 200.
    SourcePicture source({25'601, 1}, 0xFF808080);
    std::vector<std::uint8_t> out(200 * 4, 0xEE);
    EXPECT_FALSE(scalePicture(source.size, true, source.reader(),
                              layOutPicture(source.size, 1, PictureFit::Stretch, {200, 1}), 60, 0, out.data(), 800));
    EXPECT_TRUE(source.rowsAsked.empty());
    // The refusal must come before anything is written, the mask colour included, so the filling
    // bytes are still there.
    EXPECT_EQ(out, std::vector<std::uint8_t>(200 * 4, 0xEE));
}

// One white pixel on dark grey, at every place in turn, shrunk to three
// pixels up to the largest shrink: a drawn pixel is a weighted average, so it
// never leaves the range between the two. A weight that turned negative (as
// some did beyond 200 source pixels a drawn pixel) takes it below the grey.
TEST(PictureScaling, UpToTheLargestShrinkEveryDrawnPixelStaysWithinTheSourceColours) {
    const std::uint32_t grey = 0xFF202020, white = 0xFFFFFFFF;
    // The bounds are taken after premultiplying at alpha 254, which gives 32 for the grey and 254
    // for the white.
    const std::uint32_t low = premultiplied(grey, 100) & 0xFF, high = premultiplied(white, 100) & 0xFF;
    // With a largest shrink of 128 these are 67, 127 and 128, so odd and even shrinks are both
    // tried, on pictures 201, 381 and 384 pixels long.
    for (const std::uint32_t shrink : {largestShrink / 2 + 3, largestShrink - 1, largestShrink}) {
        const std::uint32_t length = 3 * shrink;
        for (std::uint32_t place = 0; place < length; ++place) {
            // Columns and rows are weighed along different axes, so the same strip is tried lying
            // and standing.
            for (const bool across : {true, false}) {
                const PixelSize size = across ? PixelSize{length, 1} : PixelSize{1, length};
                SourcePicture source(size, grey);
                source.set(across ? place : 0, across ? 0 : place, white);
                const Scaled scaled = scale(source, true, 100, across ? PixelSize{3, 1} : PixelSize{1, 3});
                for (std::uint32_t i = 0; i < 3; ++i) {
                    const std::uint32_t value = (across ? scaled.at(i, 0) : scaled.at(0, i)) & 0xFF;
                    ASSERT_TRUE(value >= low && value <= high)
                        << "shrunk " << shrink << (across ? " across" : " down") << ", white at " << place
                        << ": pixel " << i << " is " << value << ", not within " << low << " to " << high;
                }
            }
        }
    }
}

TEST(PictureScaling, TheDecodeSizeIsTheSmallestNativeOneThatStillCoversTheTarget) {
    const PixelSize full{6000, 4000};
    const std::vector<PixelSize> jpeg{{3000, 2000}, {1500, 1000}, {750, 500}};
    // Both sides must be covered: 1500 x 1000 does for 1280 x 760 but is one row short for 1500 x
    // 1001, which moves up to 3000 x 2000. When no native size covers the target, as for a width
    // of 7000, the full size is the answer even though it is too narrow itself.
    const struct {
        PixelSize target;
        std::vector<PixelSize> native;
        PixelSize expected;
    } cases[] = {
        {{1920, 1040}, jpeg, {3000, 2000}},
        {{1280, 760}, jpeg, {1500, 1000}},
        {{1500, 1001}, jpeg, {3000, 2000}},
        {{640, 480}, jpeg, {750, 500}},
        {{7000, 4000}, jpeg, full},
        {{1920, 1040}, {full, full, full}, full},  // a codec that scales nothing answers the full size
        {{1920, 1040}, {}, full},
        {{100, 100}, {{7000, 5000}}, full},  // never larger than the picture
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseDecodeSize(full, c.target, c.native), c.expected)
            << "for " << c.target.width << "x" << c.target.height;
    }
}

}  // namespace
}  // namespace duskpane
