#include <gtest/gtest.h>

#include "mask/plan_effect.h"
#include "mask/dwm_helper.h"
#include "mask/frosted_glass.h"

namespace duskpane {
namespace {

// The effect mode each mode becomes under the composition rule of a prefix:
// the plan's, with what the prefix answers at start.
std::int32_t modeAfterRule(std::int32_t mode) {
    EffectEnvironment environment;
    environment.blur = askBlurSupport(DwmHelper());
    return planEffect(EffectSettings{.effectMode = mode}, environment, EffectPlan{}).mode;
}

// Wine 10 in a prefix set to Windows 10 reports version 10.0.
TEST(FrostedGlass, ATenPrefixIsClassTwelveAndKeepsEveryMode) {
    EXPECT_EQ(classifyOs(), 12);
    for (std::int32_t mode = 0; mode <= 7; ++mode) EXPECT_EQ(modeAfterRule(mode), mode) << "mode " << mode;
}

// A prefix set to Windows 7 reports 6.1 with composition off, so the frosted
// modes fall back to their plain counterparts.
TEST(FrostedGlassOnWin7, ASevenPrefixIsClassNineWithoutCompositionAndLowersTheFrostedModes) {
    EXPECT_EQ(classifyOs(), 9);
    EXPECT_FALSE(DwmHelper().isCompositionEnabled());
    const std::int32_t lowered[] = {0, 0, 0, 3, 3, 5, 5, 7};
    for (std::int32_t mode = 0; mode <= 7; ++mode) EXPECT_EQ(modeAfterRule(mode), lowered[mode]) << "mode " << mode;
}

}  // namespace
}  // namespace duskpane
