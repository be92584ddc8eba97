#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mask/effect_plan.h"
#include "mask/frosted_glass.h"
#include "platform/screen.h"
#include "platform/types.h"

namespace duskpane {

// The settings the plan is made from. app/ makes them from the settings it holds.
struct EffectSettings {
    std::int32_t effectMode = 0;        // 背景效果
    std::int32_t backgroundColour = 0;  // 背景颜色
    std::string backgroundImage{};      // 背景图像
    std::int32_t opacity = 0;           // 背景透明
    bool taskbarAutoHides = false;      // 底栏隐藏 1
    std::int32_t maskedScreens = 0;     // 遮罩屏幕
    std::int32_t pictureFit = 0;        // 图像适配
};

// The values of "遮罩屏幕"; any other value masks the primary screen alone.
enum MaskedScreens : std::int32_t {
    PrimaryScreenOnly = 0,
    EveryScreen = 1,
    ScreenInFront = 2,
};

// What the system reports that the plan depends on.
struct EffectEnvironment {
    BlurSupport blur{};          // asked once at start
    std::string runDirectory{};  // a clip's relative path lies here
    // Measured by each rebuild: every monitor, the rectangle of the primary's
    // taskbar (all zero when there is none), those of the taskbars Windows
    // shows on further screens, and the screen of the window in front.
    std::vector<platform::Monitor> monitors{};
    ScreenRect taskbar{};
    std::vector<ScreenRect> secondaryTaskbars{};
    ScreenRect frontScreen{};
};

// The one place the effect is derived: the composition rule lowers a frosted
// mode where the blur cannot work (Vista and 7 without composition), "遮罩屏幕"
// says which screens are masked, the mode which windows each screen has and
// what each holds (the clip plays on the primary alone; elsewhere a plain
// layer stands in for it; a video mode plans its clip even while the primary
// is not masked), the Windows version how a frosted layer blurs,
// each screen less the taskbar on it where its windows lie (on the primary
// the previous plan's rectangle stays when the taskbar's tells no edge, the
// whole screen when no earlier plan laid the primary out; a further screen
// without a taskbar of its own is covered whole). A value
// outside the modes gets a backdrop that is only placed: black, opaque,
// taking clicks. Pure: the same arguments give the same plan.
EffectPlan planEffect(const EffectSettings& settings, const EffectEnvironment& environment,
                      const EffectPlan& previous);

}  // namespace duskpane
