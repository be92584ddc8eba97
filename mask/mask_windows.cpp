/*
 * Opens, fills, shows and destroys the mask windows of an effect plan. For each screen a backdrop
 * is opened; its created handler records the handle, places and fills the window, and then opens
 * the overlay, if planned, with the backdrop as owner. The handlers find their windows through a
 * screen index into MaskState, so that list must have its full size before the first opening. The
 * destroying handlers detach the video player and then clear the recorded handle.
 */
#include "mask/mask_windows.h"

#include "mask/alpha.h"
#include "mask/frosted_glass.h"
#include "mask/layered_picture.h"
#include "mask/picture_preparation.h"
#include "mask/video_layer.h"
#include "platform/mask_window.h"
#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

constexpr std::int32_t exStyleTransparent = 0x20;   // WS_EX_TRANSPARENT
constexpr std::int32_t exStyleLayered = 0x80000;    // WS_EX_LAYERED
// The window property in which setClickThrough keeps the style it replaces, so that the old value
// stays with the window and needs no field in MaskState.
constexpr const char* savedExStyleProperty = "transparent_tmp";

// The size is provisional: the created handler moves the window to its mask rectangle.
platform::MaskWindowLayout maskWindowLayout() {
    platform::MaskWindowLayout layout;
    layout.title = "Duskpane";
    layout.width = 380;
    layout.height = 250;
    layout.backgroundColour = 0;
    return layout;
}

void placeAtMaskRect(const ScreenMasks& screen, WindowId window) {
    const MaskRect& rect = screen.rect;
    platform::moveWindow(window, rect.left, rect.top, rect.width, rect.height);
}

// The window's handle must already be recorded in mask.screens: the picture step attaches to the
// backdrop recorded there, not to the `window` passed in.
void fillMaskWindow(MaskState& mask, const EffectPlan& plan, std::size_t screen, WindowId window,
                    const MaskLayer& layer) {
    if (layer.background) platform::setMaskBackground(window, *layer.background);
    applyBlur(mask, window, layer.blur);
    if (layer.picture) showBackdropPicture(mask, screen, pictureSizeOf(plan.screens[screen].rect));
    if (layer.clip && plan.clip) createVideoLayer(mask, *plan.clip, window);
    switch (layer.finish) {
    case MaskLayer::Finish::ConstantAlpha:
        // Opened in the middle of a fade, the window joins it at the current level: an alpha of
        // 204 at fraction 0.5 starts at 102.
        setLayeredAlpha(window, alphaAtFraction(layer.alpha, mask.opacityFraction));
        break;
    case MaskLayer::Finish::ClickThrough:
        setClickThrough(window, true);
        break;
    case MaskLayer::Finish::None:
        break;
    }
}

// The ids are forgotten as the windows go, whoever destroys them: the system
// destroys owned windows with their owner, and a stale handle may be reused.
// A window that outlives the record of its screen has nothing to forget.
void onBackdropGone(MaskState& mask, std::size_t screen) {
    if (screen >= mask.screens.size()) return;
    // Detached before the handle is cleared, as the handle tells the video layer which window is
    // going.
    onBackdropDestroying(mask, screen);
    mask.screens[screen].backdropWindow = 0;
}

void onOverlayGone(MaskState& mask, std::size_t screen) {
    if (screen >= mask.screens.size()) return;
    onOverlayDestroying(mask, screen);
    mask.screens[screen].overlayWindow = 0;
}

// The handlers keep the records, which live as long as the process; the
// plan is copied, as the opening call may return before a window goes.
void openOverlayWindow(MaskState& mask, const EffectPlan& plan, std::size_t screen, WindowId backdrop) {
    platform::MaskWindowHandlers handlers;
    handlers.created = [&mask, plan, screen](WindowId window) {
        mask.screens[screen].overlayWindow = window;
        onOverlayCreated(mask, plan, screen);
    };
    handlers.destroying = [&mask, screen] { onOverlayGone(mask, screen); };
    // Modeless even when the backdrop is modal: this runs inside the backdrop's created handler,
    // which a modal opening would hold up until the overlay was gone.
    platform::openMaskWindow(backdrop, platform::Opening::Modeless, maskWindowLayout(), std::move(handlers));
}

void openBackdropWindow(MaskState& mask, const EffectPlan& plan, std::size_t screen, WindowId owner, bool modal) {
    platform::MaskWindowHandlers handlers;
    handlers.created = [&mask, plan, screen](WindowId window) {
        // Recorded first, because onBackdropCreated reads the handle back from the record.
        mask.screens[screen].backdropWindow = window;
        onBackdropCreated(mask, plan, screen);
    };
    handlers.destroying = [&mask, screen] { onBackdropGone(mask, screen); };
    platform::openMaskWindow(owner, modal ? platform::Opening::Modal : platform::Opening::Modeless,
                             maskWindowLayout(), std::move(handlers));
}

}  // namespace

void openMaskWindows(MaskState& mask, const EffectPlan& plan, WindowId owner, bool modal) {
    // This overwrites the handles of any earlier windows, so those have to be destroyed
    // beforehand.
    mask.screens.assign(plan.screens.size(), ScreenWindows{});
    // The first screen last: a modal opening returns only when its window is gone.
    for (std::size_t screen = plan.screens.size(); screen-- > 0;) {
        // With three screens the index runs 2, 1, 0 and only 0 can be modal; an empty plan opens
        // nothing.
        openBackdropWindow(mask, plan, screen, owner, modal && screen == 0);
    }
}

void destroyMaskWindows(MaskState& mask) {
    for (ScreenWindows& screen : mask.screens) {
        // The overlay goes before its owner, which would otherwise take it along.
        for (WindowId* window : {&screen.overlayWindow, &screen.backdropWindow}) {
            if (*window != 0) platform::destroyWindow(*window);
            *window = 0;
        }
    }
    // Cleared only after the loop: with the list empty, a destroying handler returns early and
    // leaves the player attached.
    mask.screens.clear();
}

void setMasksVisible(const MaskState& mask, bool show) {
    for (const ScreenWindows& screen : mask.screens) {
        for (WindowId window : {screen.backdropWindow, screen.overlayWindow}) {
            if (window != 0) platform::showWindow(window, show);
        }
    }
}

// The first screen's backdrop stands for the whole effect, since setMasksVisible switches the
// windows together.
bool masksShown(const MaskState& mask) {
    return !mask.screens.empty() && mask.screens.front().backdropWindow != 0 &&
           platform::windowVisible(mask.screens.front().backdropWindow);
}

void onBackdropCreated(MaskState& mask, const EffectPlan& plan, std::size_t screen) {
    const WindowId backdrop = mask.screens[screen].backdropWindow;
    const ScreenMasks& masks = plan.screens[screen];
    placeAtMaskRect(masks, backdrop);
    fillMaskWindow(mask, plan, screen, backdrop, masks.backdrop);
    // Opened last, when the backdrop is recorded, placed and filled, as the overlay's own handler
    // reorders both windows.
    if (masks.overlay) openOverlayWindow(mask, plan, screen, backdrop);
}

void onOverlayCreated(MaskState& mask, const EffectPlan& plan, std::size_t screen) {
    const ScreenWindows& windows = mask.screens[screen];
    const ScreenMasks& masks = plan.screens[screen];
    placeAtMaskRect(masks, windows.overlayWindow);
    // The overlay can be dereferenced because onBackdropCreated opens this window only when the
    // plan has one.
    fillMaskWindow(mask, plan, screen, windows.overlayWindow, *masks.overlay);
    platform::placeWindowAtTop(windows.overlayWindow);
    platform::placeWindowAtBottom(windows.backdropWindow);
}

// The player leaves the window that holds it, still open: the rebuild that
// destroys the window hands it to the next one, and shut-down closes it.
void onBackdropDestroying(MaskState& mask, std::size_t screen) {
    detachVideoLayer(mask, mask.screens[screen].backdropWindow);
}

void onOverlayDestroying(MaskState& mask, std::size_t screen) {
    detachVideoLayer(mask, mask.screens[screen].overlayWindow);
}

void setLayeredAlpha(WindowId window, std::int32_t alpha) {
    // The layered style has to be set before the alpha, which the system accepts only on a layered
    // window. The new bits are added to the present ones, so other styles stay.
    platform::setWindowExStyle(window, platform::windowExStyle(window) | exStyleTransparent | exStyleLayered);
    platform::setLayeredWindowAlpha(window, alpha);
}

// Calls should alternate, beginning with on: off writes the saved style back whole, and a second
// on would save a style that already has both bits. A style of 0x8 becomes 0x80028 and returns to
// 0x8.
void setClickThrough(WindowId window, bool on) {
    if (on) {
        const std::int32_t old = platform::windowExStyle(window);
        platform::setWindowProperty(window, savedExStyleProperty, old);
        platform::setWindowExStyle(window, old | exStyleTransparent | exStyleLayered);
    } else {
        const auto old = static_cast<std::int32_t>(platform::windowProperty(window, savedExStyleProperty));
        platform::removeWindowProperty(window, savedExStyleProperty);
        platform::setWindowExStyle(window, old);
    }
}

}  // namespace duskpane
