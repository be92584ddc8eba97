#pragma once
#include <cstdint>

#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// The Windows versions the blur knows how to ask for.
constexpr std::int32_t osClassVista = 8;
constexpr std::int32_t osClassSeven = 9;
constexpr std::int32_t osClassTenAndLater = 12;

// Classifies the Windows version into the mask record and lowers the
// frosted effect modes in `effectMode` when the blur cannot work.
void applyCompositionRule(MaskState& mask, std::int32_t& effectMode);

// The classification of the running Windows version.
std::int32_t classifyOs();
std::int32_t osClassForVersion(std::uint32_t major, std::uint32_t minor);
// The mode that stands in for a frosted one when there is no composition.
std::int32_t modeWithoutBlur(std::int32_t mode);

// Blurs what lies behind the window where the Windows version allows it.
void applyBlur(MaskState& mask, WindowId window);

}  // namespace duskpane
