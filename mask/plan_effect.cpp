#include "mask/plan_effect.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "mask/background_source.h"
#include "mask/mask_rect.h"
#include "mask/alpha.h"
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

// On a screen that does not hold the clip, a plain layer stands in for it.
ModeLayers layersOf(std::int32_t mode, const EffectSettings& settings, Blur blur, bool holdsClip) {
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
    const MaskLayer clip = holdsClip ? MaskLayer{.clip = true, .finish = Finish::ConstantAlpha, .alpha = alpha} : plain;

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
bool anyLayer(const MaskLayer& backdrop, const std::optional<MaskLayer>& overlay, bool MaskLayer::*what) {
    return backdrop.*what || (overlay && (*overlay).*what);
}

// The screens "遮罩屏幕" masks, the primary first.
std::vector<platform::Monitor> maskedMonitors(std::int32_t maskedScreens, const EffectEnvironment& environment) {
    std::vector<platform::Monitor> all = environment.monitors;
    std::stable_partition(all.begin(), all.end(), [](const platform::Monitor& m) { return m.primary; });
    if (all.empty()) return all;
    if (maskedScreens == EveryScreen) return all;
    if (maskedScreens == ScreenInFront) {
        for (const platform::Monitor& monitor : all) {
            if (monitor.rect == environment.frontScreen) return {monitor};
        }
        // The window in front lies on no screen that is still there: the primary, as by default.
    }
    return {all.front()};
}

// Wide enough for any two rectangles a window may report.
std::int64_t overlapArea(const ScreenRect& a, const ScreenRect& b) {
    const auto end = [](std::int32_t start, std::int32_t extent) { return std::int64_t{start} + extent; };
    const std::int64_t width = std::min(end(a.left, a.width), end(b.left, b.width)) - std::max(a.left, b.left);
    const std::int64_t height = std::min(end(a.top, a.height), end(b.top, b.height)) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The taskbar Windows shows on a further screen: of those that lie mostly on
// this screen rather than another, the one that covers most of it; all zero for none.
ScreenRect taskbarOf(const ScreenRect& screen, const EffectEnvironment& environment) {
    ScreenRect found{};
    std::int64_t foundArea = 0;
    for (const ScreenRect& taskbar : environment.secondaryTaskbars) {
        const std::int64_t area = overlapArea(screen, taskbar);
        const bool mostlyElsewhere = std::any_of(
            environment.monitors.begin(), environment.monitors.end(),
            [&](const platform::Monitor& other) { return overlapArea(other.rect, taskbar) > area; });
        if (area > foundArea && !mostlyElsewhere) {
            found = taskbar;
            foundArea = area;
        }
    }
    return found;
}

// What an unrecognised taskbar leaves the primary with. With no earlier layout
// of the primary that is the whole screen: a desktop without a taskbar we know
// (Wine's small tray window, a shell of another make) is still masked.
MaskRect previousPrimaryRect(const EffectPlan& previous, const ScreenRect& primaryScreen) {
    for (const ScreenMasks& screen : previous.screens) {
        if (screen.primary) return screen.rect;
    }
    return primaryScreen;
}

}  // namespace

EffectPlan planEffect(const EffectSettings& settings, const EffectEnvironment& environment,
                      const EffectPlan& previous) {
    EffectPlan plan;
    plan.mode = settings.effectMode;
    if (blurNeedsComposition(environment.blur.osClass) && !environment.blur.compositionOn) {
        plan.mode = modeWithoutBlur(plan.mode);
    }

    const Blur blur = blurFor(environment.blur.osClass);
    for (const platform::Monitor& monitor : maskedMonitors(settings.maskedScreens, environment)) {
        ScreenMasks screen;
        screen.screen = monitor.rect;
        screen.primary = monitor.primary;
        screen.taskbar = monitor.primary ? environment.taskbar : taskbarOf(monitor.rect, environment);
        screen.rect = maskRectOnScreen(monitor.rect, screen.taskbar, settings.taskbarAutoHides,
                                       monitor.primary ? previousPrimaryRect(previous, monitor.rect) : monitor.rect);
        const ModeLayers layers = layersOf(plan.mode, settings, blur, monitor.primary);
        screen.backdrop = layers.backdrop;
        screen.overlay = layers.overlay;
        if (anyLayer(screen.backdrop, screen.overlay, &MaskLayer::picture)) {
            plan.picture = PicturePlan{settings.backgroundImage, clampOpacity(settings.opacity),
                                       framingOf(settings.pictureFit, settings.backgroundColour)};
        }
        plan.screens.push_back(std::move(screen));
    }
    // The clip belongs to the mode, not to the screens masked now: while the
    // screen in front is another than the primary, its player waits, paused,
    // instead of starting over from black at every return.
    const ModeLayers onPrimary = layersOf(plan.mode, settings, blur, true);
    const bool modeHasClip = anyLayer(onPrimary.backdrop, onPrimary.overlay, &MaskLayer::clip);
    const auto primary = std::find_if(environment.monitors.begin(), environment.monitors.end(),
                                      [](const platform::Monitor& m) { return m.primary; });
    if (modeHasClip && primary != environment.monitors.end()) {
        plan.clip = ClipPlan{absoluteVideoPath(settings.backgroundImage, environment.runDirectory), primary->rect.width,
                             primary->rect.height};
    }
    return plan;
}

}  // namespace duskpane
