#include "focus/foreground_handler.h"

#include <algorithm>

#include "focus/exclusion_rules.h"
#include "focus/geometry.h"
#include "focus/plan_effect.h"
#include "focus/process_name.h"
#include "focus/restack_masks.h"
#include "mask/mask_windows.h"
#include "platform/developer_trace.h"
#include "platform/screen.h"
#include "platform/top_level_windows.h"
#include "platform/win_event_hook.h"

namespace duskpane {

namespace {

ExclusionSettings exclusionSettingsOf(const FocusSettings& settings) {
    return ExclusionSettings{settings.exclusionMode, std::string(settings.processList), settings.debugParameter};
}

TargetFacts gatherTargetFacts(WindowId root, const InputsToGather& inputs, ProcessNameCache& processNames) {
    TargetFacts facts;
    if (inputs.processName) facts.processName = processNameOf(root, processNames);
    if (inputs.windowFacts) {
        facts.className = platform::windowClassOf(root);
        facts.title = platform::windowTitleOf(root);
        const ScreenRect rect = windowScreenRect(root);
        facts.width = rect.width;
        facts.height = rect.height;
    }
    return facts;
}

unsigned long long traced(WindowId window) { return static_cast<unsigned long long>(window); }

const char* verdictName(TargetVerdict verdict) {
    switch (verdict) {
    case TargetVerdict::Ignore: return "ignored";
    case TargetVerdict::Remember: return "remembered, masks left as they are";
    case TargetVerdict::HideMasks: return "masks hidden";
    case TargetVerdict::Restack: return "masks beneath it";
    }
    return "?";
}

// With the masks on the screen in front alone: whether `window` lies on
// another screen than they do, which the system judges by the larger share.
bool masksOnAnotherScreen(const MaskState& mask, const FocusSettings& settings, WindowId window) {
    if (settings.maskedScreens != ScreenInFront || mask.plan.screens.size() != 1) return false;
    return platform::monitorOfWindow(window) != mask.plan.screens.front().screen;
}

// The masks are rebuilt on the window's screen and go beneath it at once.
void moveMasksBeneath(FocusState& focus, const MaskState& mask, const FocusSettings& settings, WindowId window,
                      MoveMasksTo moveMasksTo) {
    ++focus.actedChanges;
    focus.frontTarget = window;
    moveMasksTo(window);
    restackMasks(focus, mask, settings, window);
}

// The end of a user's move or resize: only the window in front dragged to
// another screen matters, and then the masks follow it there, without a flash,
// as it did not change.
void onMoveEnded(FocusState& focus, const MaskState& mask, const FocusSettings& settings, WindowId window,
                 MoveMasksTo moveMasksTo) {
    if (settings.maskedScreens != ScreenInFront) return;
    const WindowId root = platform::rootOwnerWindow(window);
    if (root == 0 || root != focus.lastTarget || !isInFront(window)) return;
    if (!masksOnAnotherScreen(mask, settings, window)) return;
    platform::trace("move ended: %#llx on another screen, masks follow", traced(window));
    FocusSettings withoutFlashes = settings;
    withoutFlashes.flashWindow = 0;
    withoutFlashes.flashTaskbar = 0;
    moveMasksBeneath(focus, mask, withoutFlashes, window, moveMasksTo);
}

}  // namespace

std::vector<std::uint32_t> handledEventsFor(std::int32_t maskedScreens) {
    if (maskedScreens == ScreenInFront) return {platform::eventSystemForeground, platform::eventSystemMoveSizeEnd};
    return {platform::eventSystemForeground};
}

void foregroundHandler(FocusState& focus, const MaskState& mask, const FocusSettings& settings, std::uint32_t event,
                       WindowId eventWindow, MoveMasksTo moveMasksTo) {
    if (focus.masterSwitch == 0) return;
    if (event == platform::eventSystemMoveSizeEnd) {
        onMoveEnded(focus, mask, settings, eventWindow, moveMasksTo);
        return;
    }
    // No other event is hooked; one that arrives anyway is not a change of the window in front.
    if (event != platform::eventSystemForeground) return;

    const WindowId root = platform::rootOwnerWindow(eventWindow);
    platform::trace("foreground %#llx, root %#llx", traced(eventWindow), traced(root));
    // Our own windows (the masks among them when they are owned by the host) and the taskbar.
    if (root == 0 || root == focus.hostWindowHandle || root == focus.taskbarWindow ||
        std::find(focus.secondaryTaskbarWindows.begin(), focus.secondaryTaskbarWindows.end(), root) !=
            focus.secondaryTaskbarWindows.end()) {
        platform::trace("verdict: no window, ours or a taskbar");
        return;
    }
    if (root == focus.progmanWindow) {
        platform::trace("verdict: the desktop, masks hidden");
        ++focus.actedChanges;
        focus.frontTarget = 0;
        focus.lastTarget = root;
        setMasksVisible(mask, false);
        return;
    }
    if (root == focus.lastTarget) {
        // Moved to another screen since, by keys or by its own program, with no drag to end.
        if (masksOnAnotherScreen(mask, settings, eventWindow)) {
            platform::trace("verdict: the last target back on another screen, masks moved beneath it");
            moveMasksBeneath(focus, mask, settings, eventWindow, moveMasksTo);
            return;
        }
        ++focus.actedChanges;
        setMasksVisible(mask, true);
        // A change waiting in its switch delay has laid the masks over every
        // other window, this one among them: it goes back above them, or a
        // quick switch there and back would leave the window in front beneath
        // the masks. Only the raise: it was judged already, and a burst of
        // changes must not cost a restack each.
        const bool raise = focus.pausingRestacks > 0 && isInFront(eventWindow);
        platform::trace("verdict: the last target back, masks shown%s", raise ? ", raised over them" : "");
        if (raise) {
            focus.frontTarget = eventWindow;
            platform::raiseWithoutActivating(eventWindow);
        }
        return;
    }

    // Reading another process's window title waits for that process, and the
    // events that reach us meanwhile are handled inside the wait. A change
    // acted on there is newer than this one, and its window is in front now:
    // this one is dropped, or its masks would go over that window.
    const std::uint32_t actedBefore = focus.actedChanges;
    const ExclusionSettings exclusion = exclusionSettingsOf(settings);
    const TargetFacts facts = gatherTargetFacts(root, inputsToGather(exclusion), focus.processNames);
    if (focus.actedChanges != actedBefore) {
        platform::trace("verdict: dropped, a newer change was acted on while this one was judged");
        return;
    }
    const TargetVerdict verdict = classifyTarget(facts, exclusion);
    platform::trace("verdict: %s (process \"%s\", class \"%s\")", verdictName(verdict), facts.processName.c_str(),
                    facts.className.c_str());
    switch (verdict) {
    case TargetVerdict::Ignore: return;
    case TargetVerdict::Remember:
        ++focus.actedChanges;
        focus.frontTarget = 0;
        focus.lastTarget = root;
        return;
    case TargetVerdict::HideMasks:
        ++focus.actedChanges;
        focus.frontTarget = 0;
        setMasksVisible(mask, false);
        return;
    case TargetVerdict::Restack:
        if (masksOnAnotherScreen(mask, settings, eventWindow)) {
            moveMasksBeneath(focus, mask, settings, eventWindow, moveMasksTo);
        } else {
            ++focus.actedChanges;
            focus.frontTarget = eventWindow;
            restackMasks(focus, mask, settings, eventWindow);
        }
        // Last, so that a change handled during the switch delay does not outlive this one.
        focus.lastTarget = root;
        return;
    }
}

}  // namespace duskpane
