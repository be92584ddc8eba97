#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mask/picture_layout.h"
#include "platform/types.h"

namespace duskpane {

// The values of "背景效果".
enum EffectMode : std::int32_t {
    PlainMask = 0,
    FrostedMask = 1,
    PlainFrosted = 2,
    ImageMask = 3,
    ImageFrosted = 4,
    VideoMask = 5,
    VideoFrosted = 6,
};

// How a frosted layer has Windows blur what lies behind it.
enum class Blur {
    None,          // this Windows gives no blur: the layer keeps the rest of its steps
    BlurBehind,    // the desktop window manager's blur-behind (Vista and 7)
    AccentPolicy,  // the shell's accent policy (10 and later)
};

// One mask window and what its creation handler puts into it. The steps run
// in the order of the fields: background, blur, picture, clip, finish.
struct MaskLayer {
    enum class Finish {
        None,           // left as opened: opaque, taking clicks
        ConstantAlpha,  // `alpha` over the whole window, which makes it click-through as well
        ClickThrough,   // click-through alone: layered, but no alpha of its own
    };
    std::optional<std::uint32_t> background{};  // the colour painted (0xBBGGRR); none: as created
    Blur blur = Blur::None;
    bool picture = false;  // shows the plan's picture
    bool clip = false;     // holds the player of the plan's clip
    Finish finish = Finish::None;
    std::uint8_t alpha = 0;  // with ConstantAlpha: the byte the window gets
    bool operator==(const MaskLayer&) const = default;
};

// The mask windows of one screen, each of them on the same rectangle, in the
// coordinates the system reports (a screen left of the primary lies at negative x).
struct ScreenMasks {
    ScreenRect screen{};   // the screen as measured
    bool primary = false;  // the primary screen: its taskbar is the main one, and only it holds a clip
    ScreenRect taskbar{};  // the taskbar on it as measured; all zero without one
    MaskRect rect{};       // where the windows lie: the screen less its taskbar
    MaskLayer backdrop{};  // the bottom window, owned by the host window
    std::optional<MaskLayer> overlay{};  // above the backdrop, owned by it
    bool operator==(const ScreenMasks&) const = default;
};

// The picture the picture layers show, made translucent before they open.
struct PicturePlan {
    std::string source{};      // 背景图像: a built-in picture's number or a file's path
    std::int32_t opacity = 0;  // 0..100: the percentage of its own alpha the picture keeps
    PictureFraming framing{};  // 图像适配, with 背景颜色 beside a fitted picture
    bool operator==(const PicturePlan&) const = default;
};

// The clip the clip layer plays: muted, on a surface that is the whole primary
// screen from the window's corner (the window clips the rest). A video mode
// has it even while the primary is not masked: no window holds it then, and
// its player waits, paused, for the primary's masks to come back.
struct ClipPlan {
    std::string path{};  // absolute
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ClipPlan&) const = default;
};

// What the effect shows: which mask windows exist, with which colour, alpha,
// picture or clip, in which rectangle and order. Made whole by the plan
// function (planEffect in mask/plan_effect.h) from the settings and what the
// system reports, and never changed afterwards: a rebuild makes a new plan
// and replaces the windows. mask/ builds the windows from it.
struct EffectPlan {
    std::int32_t mode = 0;  // 背景效果 as the composition rule left it
    std::optional<PicturePlan> picture{};
    std::optional<ClipPlan> clip{};
    // One entry per masked screen, the primary first when it is masked; none
    // before the first rebuild.
    std::vector<ScreenMasks> screens{};
    bool operator==(const EffectPlan&) const = default;
};

}  // namespace duskpane
