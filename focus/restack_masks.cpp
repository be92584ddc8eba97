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

}  // namespace

bool isInFront(WindowId window) {
    const WindowId root = platform::rootOwnerWindow(window);
    return root != 0 && platform::rootOwnerWindow(platform::foregroundWindow()) == root;
}

void restackMasks(FocusState& focus, const MaskState& effect, const FocusSettings& settings, WindowId eventWindow) {
    const bool tracing = platform::developerTraceOn();
    const std::int64_t begun = tracing ? platform::traceMicroseconds() : 0;
    platform::trace("restack begun under %#llx, %d pauses open", static_cast<unsigned long long>(eventWindow),
                    focus.pausingRestacks);
    if (effect.backdropWindow != 0) bringToTopOfOrdinaryWindows(effect.backdropWindow);
    if (effect.overlayWindow != 0) bringToTopOfOrdinaryWindows(effect.overlayWindow);
    setMasksVisible(effect, true);
    const bool mayPause = focus.pausingRestacks < nestedPausesAllowed;
    if (mayPause) ++focus.pausingRestacks;
    if (settings.switchDelay != 0 && mayPause) platform::preciseWait(settings.switchDelay);
    platform::raiseWithoutActivating(eventWindow);
    // A newer change handled during the pause has its window in front, and
    // this raise has just put another above it. Under Wine the masks may
    // also have been lifted over it meanwhile, as the X server's late news of
    // their own restack arrives. It goes back on top, so that the window in
    // front never ends beneath a mask; without waiting, as its program may
    // be busy bringing yet another window forward.
    if (focus.frontTarget != 0 && focus.frontTarget != eventWindow && isInFront(focus.frontTarget)) {
        platform::raiseWithoutActivatingOrWaiting(focus.frontTarget);
    }
    if (settings.flashTaskbar == 1) platform::flashCaption(eventWindow);
    if (settings.flashWindow == 1 && mayPause) flashWindowBorder(eventWindow, framePenWidth, 0, true);
    if (mayPause) --focus.pausingRestacks;
    if (tracing) {
        platform::trace("restack ended under %#llx after %lld us", static_cast<unsigned long long>(eventWindow),
                        static_cast<long long>(platform::traceMicroseconds() - begun));
    }
}

}  // namespace duskpane
