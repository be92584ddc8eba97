#include "focus/restack_masks.h"

#include "focus/border_flash.h"
#include "mask/mask_windows.h"
#include "platform/clock.h"
#include "platform/developer_trace.h"
#include "platform/top_level_windows.h"

namespace duskpane {

namespace {

// Topmost on and at once off again leaves the window at the top of the
// ordinary windows, above the one the system has just brought forward.
void bringToTopOfOrdinaryWindows(WindowId window) {
    platform::setTopmost(window, true);
    platform::setTopmost(window, false);
}

constexpr std::int32_t framePenWidth = 2;

// Messages are dispatched during the switch delay and the frame's pause, so
// another foreground change may be handled completely, with pauses of its
// own, before this one goes on. A burst of changes would nest one pause inside
// the other as deep as the burst is long, and the thread answers ever more
// slowly the deeper it is. Past a few, a change is raised at once and not
// framed: it has no pause in which more could nest.
constexpr std::int32_t nestedPausesAllowed = 4;

bool isMaskWindow(const MaskState& effect, WindowId window) {
    for (const ScreenWindows& screen : effect.screens) {
        if (window != 0 && (window == screen.backdropWindow || window == screen.overlayWindow)) return true;
    }
    return false;
}

// Each screen's overlay directly beneath the window, its backdrop beneath the overlay.
bool placeMasksBeneath(const MaskState& effect, WindowId window) {
    WindowId above = platform::rootOwnerWindow(window);
    if (above == 0) above = window;
    for (const ScreenWindows& screen : effect.screens) {
        for (const WindowId mask : {screen.overlayWindow, screen.backdropWindow}) {
            if (mask == 0) continue;
            if (!platform::placeBeneath(mask, above)) return false;
            above = mask;
        }
    }
    return true;
}

// Far more than any desktop holds: a walk of the order ends even if the
// windows change beneath it.
constexpr int windowsWalkedAtMost = 10000;

}  // namespace

void raiseAboveMasks(const MaskState& effect, WindowId window) {
    // A window gone meanwhile has nothing left to uncover; the one in front
    // now is looked at once the change has ended.
    if (platform::raiseWithoutActivating(window) || !platform::windowExists(window)) return;
    if (placeMasksBeneath(effect, window)) {
        platform::trace("raise of %#llx refused, the masks placed beneath it", static_cast<unsigned long long>(window));
        return;
    }
    platform::trace("raise of %#llx and the masks' placement beneath it refused, the masks hidden",
                    static_cast<unsigned long long>(window));
    setMasksVisible(effect, false);
}

std::optional<std::vector<WindowId>> windowsBetweenFrontAndMasks(const MaskState& effect, WindowId front) {
    const WindowId frontRoot = platform::rootOwnerWindow(front);
    if (frontRoot == 0) return std::nullopt;
    std::size_t masks = 0;
    for (const ScreenWindows& screen : effect.screens) {
        masks += (screen.backdropWindow != 0 ? 1 : 0) + (screen.overlayWindow != 0 ? 1 : 0);
    }
    bool frontSeen = false;
    std::size_t masksSeen = 0;
    std::vector<WindowId> between;
    WindowId window = platform::nextTopLevelWindow(0);
    for (int walked = 0; window != 0 && walked < windowsWalkedAtMost; ++walked) {
        if (isMaskWindow(effect, window)) {
            if (!frontSeen) return std::nullopt;
            // Under Wine a window can end between the overlay and its backdrop.
            if (++masksSeen == masks) return between;
        } else if (const WindowId root = platform::rootOwnerWindow(window); root == frontRoot) {
            if (masksSeen != 0) return std::nullopt;
            frontSeen = true;
        } else if (frontSeen && platform::windowVisible(window)) {
            between.push_back(root);
        }
        window = platform::nextTopLevelWindow(window);
    }
    return std::nullopt;
}

FocusSettings withoutPauseOrFlash(const FocusSettings& settings) {
    FocusSettings atOnce = settings;
    atOnce.switchDelay = 0;
    atOnce.flashWindow = 0;
    atOnce.flashTaskbar = 0;
    return atOnce;
}

bool isInFront(WindowId window) {
    const WindowId root = platform::rootOwnerWindow(window);
    return root != 0 && platform::rootOwnerWindow(platform::foregroundWindow()) == root;
}

void restackMasks(FocusState& focus, const MaskState& effect, const FocusSettings& settings, WindowId eventWindow) {
    platform::trace("restack begun under %#llx, %d pauses open", static_cast<unsigned long long>(eventWindow),
                    focus.pausingRestacks);
    // Each step timed: under Wine a restack of the masks waits for the X
    // server, and a raise waits for the window's own program.
    platform::TraceSteps steps;
    // The first screen's masks go on top the sure way; every other screen's
    // are then raised above them with one call a window instead of two, as
    // under Wine each call waits for the X server. Masks of different screens
    // never overlap, so their order among themselves shows nowhere.
    bool first = true;
    for (const ScreenWindows& screen : effect.screens) {
        for (const WindowId window : {screen.backdropWindow, screen.overlayWindow}) {
            if (window == 0) continue;
            if (first) {
                bringToTopOfOrdinaryWindows(window);
            } else {
                platform::raiseWithoutActivating(window);
            }
        }
        first = false;
    }
    steps.mark("on top");
    setMasksVisible(effect, true);
    steps.mark("shown");
    const bool mayPause = focus.pausingRestacks < nestedPausesAllowed;
    if (mayPause) ++focus.pausingRestacks;
    if (settings.switchDelay != 0 && mayPause) platform::preciseWait(settings.switchDelay);
    steps.mark("pause");
    raiseAboveMasks(effect, eventWindow);
    steps.mark("raise");
    // A newer change handled during the pause has its window in front, and
    // this raise has just put another above it. Under Wine the masks may
    // also have been lifted over it meanwhile, as the X server's late news of
    // their own restack arrives. It goes back on top, so that the window in
    // front never ends beneath a mask; without waiting, as its program may
    // be busy bringing yet another window forward.
    if (focus.frontTarget != 0 && focus.frontTarget != eventWindow && isInFront(focus.frontTarget)) {
        platform::raiseWithoutActivatingOrWaiting(focus.frontTarget);
    }
    steps.mark("newer raised");
    if (settings.flashTaskbar == 1) platform::flashCaption(eventWindow);
    if (settings.flashWindow == 1 && mayPause) flashWindowBorder(eventWindow, framePenWidth, 0, true);
    steps.mark("flashes");
    if (mayPause) --focus.pausingRestacks;
    platform::trace("restack ended under %#llx after %lld us: %s", static_cast<unsigned long long>(eventWindow),
                    static_cast<long long>(steps.total()), steps.text().c_str());
}

}  // namespace duskpane
