#pragma once
#include <cstdint>

namespace duskpane {

// The opacity percentage held to 0..100.
std::int32_t clampOpacity(std::int32_t opacity);

// The alpha a pixel of alpha `alpha` gets at `opacity` percent (0..100).
std::uint8_t scaledAlpha(std::uint8_t alpha, std::int32_t opacity);

}  // namespace duskpane
