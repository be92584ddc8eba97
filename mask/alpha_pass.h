#pragma once
#include <cstdint>

namespace duskpane {

// The opacity percentage held to 0..100.
std::int32_t clampOpacity(std::int32_t opacity);

// The alpha a pixel of alpha `alpha` gets at `opacity` percent (0..100).
std::uint8_t scaledAlpha(std::uint8_t alpha, std::int32_t opacity);

// Scales the alpha of every pixel of a 32-bit BGRA buffer (alpha is the
// fourth byte) at `opacity` percent (0..100); rows lie `stride` bytes apart.
// Colours and the padding between rows are not touched.
void scaleAlpha(std::uint8_t* firstPixel, std::uint32_t width, std::uint32_t height, std::int32_t stride,
                std::int32_t opacity);

}  // namespace duskpane
