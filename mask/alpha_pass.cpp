#include "mask/alpha_pass.h"

#include <array>
#include <cstddef>

namespace duskpane {

std::int32_t clampOpacity(std::int32_t opacity) { return opacity < 0 ? 0 : opacity > 100 ? 100 : opacity; }

std::uint8_t scaledAlpha(std::uint8_t alpha, std::int32_t opacity) {
    // Keep the order: divided first, then multiplied, then truncated, in
    // doubles. It decides which values end one below alpha * opacity / 100
    // (255 at 100 % gives 254, 205 at 60 % gives 122).
    if (alpha == 0) return 0;
    const double share = static_cast<double>(alpha) / 100.0;
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(share * static_cast<double>(opacity)));
}

void scaleAlpha(std::uint8_t* firstPixel, std::uint32_t width, std::uint32_t height, std::int32_t stride,
                std::int32_t opacity) {
    // Two million pixels per picture: one table lookup each instead of the
    // floating-point arithmetic.
    std::array<std::uint8_t, 256> table;
    for (std::size_t alpha = 0; alpha < table.size(); ++alpha) {
        table[alpha] = scaledAlpha(static_cast<std::uint8_t>(alpha), opacity);
    }
    for (std::uint32_t row = 0; row < height; ++row) {
        std::uint8_t* alpha = firstPixel + static_cast<std::ptrdiff_t>(row) * stride + 3;
        for (std::uint32_t column = 0; column < width; ++column, alpha += 4) *alpha = table[*alpha];
    }
}

}  // namespace duskpane
