/*
 * Translates a mode number into the fills of one or two mask windows. The switch combines five
 * shared recipes, so a change to one reaches each mode that uses it: `frosted` is the backdrop of
 * three modes.
 */
#include "mask/effect_mode.h"

namespace duskpane {

namespace {

ModeComposition backdropOnly(const MaskFill& backdrop) {
    ModeComposition composition;
    composition.backdrop = backdrop;
    return composition;
}

ModeComposition withOverlay(const MaskFill& backdrop, const MaskFill& overlay) {
    ModeComposition composition;
    composition.backdrop = backdrop;
    composition.hasOverlay = true;
    composition.overlay = overlay;
    return composition;
}

}  // namespace

ModeComposition composeMode(std::int32_t mode) {
    using Background = MaskFill::Background;
    using Finish = MaskFill::Finish;
    const MaskFill plain{.background = Background::SettingColour, .finish = Finish::ConstantAlpha};
    const MaskFill frosted{.background = Background::Black, .blur = true, .finish = Finish::ClickThrough};
    const MaskFill picture{.picture = true, .finish = Finish::ClickThrough};
    const MaskFill frostedPicture{
        .background = Background::Black, .blur = true, .picture = true, .finish = Finish::ClickThrough};
    const MaskFill video{.video = true, .finish = Finish::ConstantAlpha};

    switch (mode) {
    case PlainMask: return backdropOnly(plain);
    case FrostedMask: return backdropOnly(frosted);
    // Two windows, because a window has a single finish: the blurred one below is click-through
    // without an alpha, while the colour above it carries the constant alpha.
    case PlainFrosted: return withOverlay(frosted, plain);
    case ImageMask: return backdropOnly(picture);
    // Blur and picture share one window and one finish here, so no overlay is needed.
    case ImageFrosted: return backdropOnly(frostedPicture);
    case VideoMask: return backdropOnly(video);
    case VideoFrosted: return withOverlay(frosted, video);
    default: return ModeComposition{};
    }
}

}  // namespace duskpane
