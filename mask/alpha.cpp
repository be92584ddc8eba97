#include "mask/alpha.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace duskpane {

std::int32_t clampOpacity(std::int32_t opacity) { return opacity < 0 ? 0 : opacity > 100 ? 100 : opacity; }

std::int32_t percentToAlpha(std::int32_t percent) {
    // Stored as a double on purpose: the 32-bit build computes on the x87 unit,
    // whose wider product of 20 x 2.55 truncates to 50 instead of 51.
    volatile double product = static_cast<double>(percent) * 2.55;
    const double value = product;
    // Out of range, the processor's truncating conversion yields its "integer
    // indefinite", the lowest value; the alpha taken from it is then 0.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::uint8_t scaledAlpha(std::uint8_t alpha, std::int32_t opacity) {
    // Keep the order: divided first, then multiplied, then truncated, each
    // step rounded to a double. It decides which values end one below
    // alpha * opacity / 100 (255 at 100 % gives 254, 205 at 60 % gives 122).
    // The 32-bit build computes on the x87 unit, whose registers carry more
    // precision than a double: going through memory rounds each step as the
    // arithmetic requires (without it 68 of the 25,856 alpha and opacity pairs
    // come out differently).
    if (alpha == 0) return 0;
    volatile double share = static_cast<double>(alpha) / 100.0;
    volatile double product = share * static_cast<double>(opacity);
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(product));
}

std::uint8_t alphaAtFraction(std::uint8_t alpha, double fraction) {
    return static_cast<std::uint8_t>(std::lround(alpha * std::clamp(fraction, 0.0, 1.0)));
}

std::uint8_t premultiplied(std::uint32_t value, std::uint32_t alpha) {
    const std::uint32_t product = value * alpha + 128;
    return static_cast<std::uint8_t>((product + (product >> 8)) >> 8);
}

}  // namespace duskpane
