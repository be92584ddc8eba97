#pragma once
// The alpha pass the program ran over a whole decoded picture before it
// scaled pictures itself: the tests draw pictures the old way with it, to
// hold the new drawing against.
#include <array>
#include <cstddef>
#include <cstdint>

#include "mask/alpha.h"

namespace duskpane::test_support {

// Scales the alpha of every pixel of a 32-bit BGRA buffer (alpha is the
// fourth byte) at `opacity` percent (0..100); rows lie `stride` bytes apart.
// Colours and the padding between rows are not touched.
inline void scaleAlpha(std::uint8_t* firstPixel, std::uint32_t width, std::uint32_t height, std::int32_t stride,
                       std::int32_t opacity) {
    std::array<std::uint8_t, 256> table;
    for (std::size_t alpha = 0; alpha < table.size(); ++alpha) {
        table[alpha] = scaledAlpha(static_cast<std::uint8_t>(alpha), opacity);
    }
    for (std::uint32_t row = 0; row < height; ++row) {
        std::uint8_t* alphas = firstPixel + static_cast<std::ptrdiff_t>(row) * stride + 3;
        for (std::size_t column = 0; column < width; ++column) alphas[column * 4] = table[alphas[column * 4]];
    }
}

}  // namespace duskpane::test_support
