/*
 * Pins the arithmetic that scales an alpha by an opacity in percent, and the walk over a pixel
 * buffer that applies it. Tables check the clamp and the function for one alpha; the later tests
 * run scaleAlpha over a small padded buffer, forwards, with a negative stride and with an empty
 * area. The known shortfalls are part of the expected results, so exact integer division would
 * fail here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "mask/alpha.h"
#include "tests/support/alpha_reference.h"

namespace duskpane {
namespace {

using test_support::scaleAlpha;

TEST(AlphaPass, OpacityIsClampedToZeroToHundred) {
    const struct {
        std::int32_t given, used;
    } cases[] = {{-5, 0}, {INT32_MIN, 0}, {0, 0}, {1, 1}, {60, 60}, {100, 100}, {101, 100}, {150, 100}, {INT32_MAX, 100}};
    for (const auto& c : cases) EXPECT_EQ(clampOpacity(c.given), c.used) << "opacity " << c.given;
}

// Dividing before multiplying makes exactly these alphas end one below
// alpha * opacity / 100; every other alpha lands on it.
TEST(AlphaPass, EveryAlphaAtTheThreeOpacitiesWhoseShortfallsAreKnown) {
    const struct {
        std::int32_t opacity;
        std::set<int> oneShort;
    } cases[] = {
        {100, {29, 57, 58, 113, 114, 115, 116, 201, 203, 205, 207, 226, 228, 230, 232, 251, 253, 255}},
        {60, {205}},
        {50, {58, 114, 116, 226, 228, 230, 232}},
    };
    for (const auto& c : cases) {
        // An int counter, since a std::uint8_t would wrap from 255 to 0 and the loop would not
        // end.
        for (int alpha = 0; alpha <= 255; ++alpha) {
            // For 205 at 60 %, 205 * 60 / 100 is 123 and the set takes one off, giving 122; 204
            // also gives 122, with nothing taken off.
            const int expected = alpha * c.opacity / 100 - (c.oneShort.count(alpha) ? 1 : 0);
            EXPECT_EQ(scaledAlpha(static_cast<std::uint8_t>(alpha), c.opacity), expected)
                << "alpha " << alpha << " at " << c.opacity << " %";
        }
    }
}

TEST(AlphaPass, EdgeValues) {
    const struct {
        int alpha, opacity, expected;
    } cases[] = {{255, 100, 254}, {0, 100, 0}, {29, 100, 28}, {255, 60, 153}, {205, 60, 122}, {100, 60, 60},
                 {255, 0, 0},     {1, 0, 0},   {2, 100, 2},   {248, 100, 248}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(scaledAlpha(static_cast<std::uint8_t>(c.alpha), c.opacity), c.expected)
            << "alpha " << c.alpha << " at " << c.opacity << " %";
    }
}

// Three pixels a row, 4 bytes of padding after each row.
struct PaddedBuffer {
    static constexpr std::uint32_t width = 3, height = 2;
    static constexpr std::int32_t stride = 16;
    std::vector<std::uint8_t> bytes;

    // The 0xEE fill makes a stray write into the padding visible. `alphas` must hold at least six
    // values, one for each pixel.
    explicit PaddedBuffer(const std::vector<std::uint8_t>& alphas) : bytes(stride * height, 0xEE) {
        for (std::uint32_t i = 0; i < width * height; ++i) {
            // Pixel 4 is row 1, column 1, so it starts at byte 1 * 16 + 1 * 4 = 20.
            std::uint8_t* pixel = &bytes[(i / width) * stride + (i % width) * 4];
            pixel[0] = static_cast<std::uint8_t>(10 + i);  // blue
            pixel[1] = static_cast<std::uint8_t>(20 + i);  // green
            pixel[2] = static_cast<std::uint8_t>(30 + i);  // red
            pixel[3] = alphas[i];
        }
    }
    std::uint8_t alpha(std::uint32_t i) const { return bytes[(i / width) * stride + (i % width) * 4 + 3]; }
};

TEST(AlphaPass, ScalesOnlyTheAlphaByteOfEachPixelAndLeavesRowPaddingAlone) {
    PaddedBuffer buffer({0, 29, 255, 205, 100, 2});
    // Copied before scaling; only its alpha bytes are then set to the expected values, so
    // comparing whole buffers shows any other byte that changed.
    PaddedBuffer untouched = buffer;
    scaleAlpha(buffer.bytes.data(), buffer.width, buffer.height, buffer.stride, 60);
    const std::uint8_t expected[] = {0, 17, 153, 122, 60, 1};
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(buffer.alpha(i), expected[i]) << "pixel " << i;
        untouched.bytes[(i / 3) * 16 + (i % 3) * 4 + 3] = expected[i];
    }
    EXPECT_EQ(buffer.bytes, untouched.bytes) << "colours or padding changed";
}

TEST(AlphaPass, FollowsANegativeStrideUpwards) {
    // A bottom-up lock: the first pixel is in the last row of memory.
    PaddedBuffer buffer({255, 255, 255, 57, 57, 57});
    // Starts at byte 16, the second row, and the stride of -16 leads to byte 0. The rows hold
    // different alphas, so a row left out shows.
    scaleAlpha(buffer.bytes.data() + buffer.stride, buffer.width, buffer.height, -buffer.stride, 100);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(buffer.alpha(i), 254) << "pixel " << i;
    for (std::uint32_t i = 3; i < 6; ++i) EXPECT_EQ(buffer.alpha(i), 56) << "pixel " << i;
}

TEST(AlphaPass, AnEmptyLockVisitsNothing) {
    scaleAlpha(nullptr, 0, 0, 0, 60);  // what a failed lock gives; must not touch memory
    PaddedBuffer buffer({1, 2, 3, 4, 5, 6});
    const auto before = buffer.bytes;
    // Opacity 0 would turn any visited alpha to 0, and none of the six is 0 to begin with.
    scaleAlpha(buffer.bytes.data(), 0, buffer.height, buffer.stride, 0);
    EXPECT_EQ(buffer.bytes, before);
}

}  // namespace
}  // namespace duskpane
