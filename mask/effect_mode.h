#pragma once
#include <cstdint>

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

// What the creation handler of a mask window puts into it. The steps run in
// the order of the fields: background, blur, picture, video, finish.
struct MaskFill {
    enum class Background { AsCreated, Black, SettingColour };
    enum class Finish {
        None,
        ConstantAlpha,  // the "背景透明" alpha, which makes it click-through as well
        ClickThrough,   // click-through alone: layered, but no alpha of its own
    };
    Background background = Background::AsCreated;
    bool blur = false;
    bool picture = false;
    bool video = false;
    Finish finish = Finish::None;
};

struct ModeComposition {
    MaskFill backdrop;
    bool hasOverlay = false;
    MaskFill overlay;
};

// The windows a mode builds and what goes into each. A value outside the
// modes gets a backdrop that is only placed: black, opaque, taking clicks.
ModeComposition composeMode(std::int32_t mode);

}  // namespace duskpane
