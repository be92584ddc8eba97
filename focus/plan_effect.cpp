#include "focus/plan_effect.h"

#include <optional>
#include <utility>

#include "focus/background_source.h"
#include "focus/mask_rect.h"
#include "mask/alpha_pass.h"
#include "mask/mask_windows.h"

namespace duskpane {

namespace {

// The mode that stands in for a frosted one when there is no composition.
std::int32_t modeWithoutBlur(std::int32_t mode) {
    switch (mode) {
    case FrostedMask:
    case PlainFrosted:
        return PlainMask;
    case ImageFrosted:
        return ImageMask;
    case VideoFrosted:
        return VideoMask;
    default:
        return mode;
    }
}

Blur blurFor(std::int32_t osClass) {
    if (blurNeedsComposition(osClass)) return Blur::BlurBehind;
    if (osClass == osClassTenAndLater) return Blur::AccentPolicy;
    return Blur::None;
}

// The windows of one screen in a mode, bottom to top.
struct ModeLayers {
    MaskLayer backdrop;
    std::optional<MaskLayer> overlay;
};

ModeLayers layersOf(std::int32_t mode, const EffectSettings& settings, Blur blur) {
    using Finish = MaskLayer::Finish;
    constexpr std::uint32_t black = 0;
    // The window takes the low byte of the alpha: 101 % gives 257, which it shows as 1.
    const auto alpha = static_cast<std::uint8_t>(percentToAlpha(settings.opacity));
    const MaskLayer plain{.background = static_cast<std::uint32_t>(settings.backgroundColour),
                          .finish = Finish::ConstantAlpha,
                          .alpha = alpha};
    const MaskLayer frosted{.background = black, .blur = blur, .finish = Finish::ClickThrough};
    const MaskLayer picture{.picture = true, .finish = Finish::ClickThrough};
    const MaskLayer frostedPicture{.background = black, .blur = blur, .picture = true, .finish = Finish::ClickThrough};
    const MaskLayer clip{.clip = true, .finish = Finish::ConstantAlpha, .alpha = alpha};

    switch (mode) {
    case PlainMask: return {plain, std::nullopt};
    case FrostedMask: return {frosted, std::nullopt};
    case PlainFrosted: return {frosted, plain};
    case ImageMask: return {picture, std::nullopt};
    case ImageFrosted: return {frostedPicture, std::nullopt};
    case VideoMask: return {clip, std::nullopt};
    case VideoFrosted: return {frosted, clip};
    default: return {MaskLayer{}, std::nullopt};
    }
}

// 图像适配 1 fills, 2 fits, any other value stretches as before the key
// existed. Only a fitted picture leaves room for the mask colour: the others
// keep theirs when the colour alone changes.
PictureFraming framingOf(std::int32_t pictureFit, std::int32_t colour) {
    switch (pictureFit) {
    case 1: return {PictureFit::Fill, 0};
    case 2: return {PictureFit::Fit, static_cast<std::uint32_t>(colour)};
    default: return {};
    }
}

// Whether a window of the screen shows the picture or holds the clip (`what`).
bool anyLayer(const ScreenMasks& screen, bool MaskLayer::*what) {
    return screen.backdrop.*what || (screen.overlay && (*screen.overlay).*what);
}

}  // namespace

EffectPlan planEffect(const EffectSettings& settings, const EffectEnvironment& environment,
                      const EffectPlan& previous) {
    EffectPlan plan;
    plan.mode = settings.effectMode;
    if (blurNeedsComposition(environment.blur.osClass) && !environment.blur.compositionOn) {
        plan.mode = modeWithoutBlur(plan.mode);
    }

    ScreenMasks primary;
    primary.screen = ScreenRect{0, 0, environment.screenWidth, environment.screenHeight};
    primary.taskbar = environment.taskbar;
    const MaskRect previousRect = previous.screens.empty() ? MaskRect{} : previous.screens.front().rect;
    primary.rect = computeMaskRect(environment.screenWidth, environment.screenHeight, environment.taskbar,
                                   settings.taskbarAutoHides, previousRect);
    const ModeLayers layers = layersOf(plan.mode, settings, blurFor(environment.blur.osClass));
    primary.backdrop = layers.backdrop;
    primary.overlay = layers.overlay;

    if (anyLayer(primary, &MaskLayer::picture)) {
        plan.picture = PicturePlan{settings.backgroundImage, clampOpacity(settings.opacity),
                                   framingOf(settings.pictureFit, settings.backgroundColour)};
    }
    if (anyLayer(primary, &MaskLayer::clip)) {
        plan.clip = ClipPlan{absoluteVideoPath(settings.backgroundImage, environment.runDirectory),
                             environment.screenWidth, environment.screenHeight};
    }
    plan.screens.push_back(std::move(primary));
    return plan;
}

}  // namespace duskpane
