#pragma once
#include <cstdint>
#include <string>

#include "mask/effect_plan.h"
#include "mask/frosted_glass.h"
#include "platform/types.h"

namespace duskpane {

// The settings the plan is made from. app/ makes them from the settings it holds.
struct EffectSettings {
    std::int32_t effectMode = 0;        // 背景效果
    std::int32_t backgroundColour = 0;  // 背景颜色
    std::string backgroundImage{};      // 背景图像
    std::int32_t opacity = 0;           // 背景透明
    bool taskbarAutoHides = false;      // 底栏隐藏 1
    std::int32_t pictureFit = 0;        // 图像适配
};

// What the system reports that the plan depends on.
struct EffectEnvironment {
    BlurSupport blur{};          // asked once at start
    std::string runDirectory{};  // a clip's relative path lies here
    // Measured by each rebuild: the primary screen and the taskbar's
    // rectangle (all zero when there is no taskbar).
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    ScreenRect taskbar{};
};

// The one place the effect is derived: the composition rule lowers a frosted
// mode where the blur cannot work (Vista and 7 without composition), the mode
// says which windows exist and what each holds, the Windows version how a
// frosted layer blurs, the screen less the taskbar where the windows lie (the
// previous plan's rectangle stays when the taskbar's tells no edge). A value
// outside the modes gets a backdrop that is only placed: black, opaque,
// taking clicks. Pure: the same arguments give the same plan.
EffectPlan planEffect(const EffectSettings& settings, const EffectEnvironment& environment,
                      const EffectPlan& previous);

}  // namespace duskpane
