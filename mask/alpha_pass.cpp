#include "mask/alpha_pass.h"

namespace duskpane {

std::int32_t clampOpacity(std::int32_t opacity) { return opacity < 0 ? 0 : opacity > 100 ? 100 : opacity; }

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

}  // namespace duskpane
