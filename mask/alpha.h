#pragma once
// The alpha arithmetic of the masks, in one place: an opacity percentage to a
// constant alpha, an alpha scaled by an opacity or by a fraction of itself,
// and a colour channel weighted by its alpha.
#include <cstdint>

namespace duskpane {

// The opacity percentage held to 0..100.
std::int32_t clampOpacity(std::int32_t opacity);

// The constant alpha for an opacity percentage.
std::int32_t percentToAlpha(std::int32_t percent);

// The alpha a pixel of alpha `alpha` gets at `opacity` percent (0..100).
std::uint8_t scaledAlpha(std::uint8_t alpha, std::int32_t opacity);

// The constant alpha a window whose own is `alpha` gets at `fraction` of it.
std::uint8_t alphaAtFraction(std::uint8_t alpha, double fraction);

// value × alpha ÷ 255, rounded to the nearest: a channel premultiplied by its alpha.
std::uint8_t premultiplied(std::uint32_t value, std::uint32_t alpha);

}  // namespace duskpane
