#include "focus/foreground_handler.h"

#include <algorithm>
#include <optional>

#include "focus/exclusion_rules.h"
#include "focus/geometry.h"
#include "mask/plan_effect.h"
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

// Enough for a window in front that changes while it is being settled on;
// a burst that outlasts them is settled by its next event.
constexpr int settlingRoundsAllowed = 8;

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

// No window, our own (the masks among them when they are owned by the host) or a taskbar.
bool oursOrATaskbar(const FocusState& focus, WindowId root) {
    return root == 0 || root == focus.hostWindowHandle || root == focus.taskbarWindow ||
           std::find(focus.secondaryTaskbarWindows.begin(), focus.secondaryTaskbarWindows.end(), root) !=
               focus.secondaryTaskbarWindows.end();
}

// Shown beneath a target: worth a look at the real order once the window
// system has carried the last moves out.
bool masksShownBeneathTarget(const FocusState& focus, const MaskState& mask) {
    return focus.lastTarget != 0 && focus.lastTarget != focus.progmanWindow && masksShown(mask);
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

// Decides on one change of the window in front, named by `eventWindow`.
void handleChange(FocusState& focus, const MaskState& mask, const FocusSettings& settings, WindowId eventWindow,
                  MoveMasksTo moveMasksTo) {
    const WindowId root = platform::rootOwnerWindow(eventWindow);
    platform::trace("foreground %#llx, root %#llx", traced(eventWindow), traced(root));
    if (oursOrATaskbar(focus, root)) {
        platform::trace("verdict: no window, ours or a taskbar");
        return;
    }
    if (root == focus.progmanWindow) {
        platform::trace("verdict: the desktop, masks hidden");
        ++focus.actedChanges;
        focus.judgedStill = 0;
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
        focus.judgedStill = 0;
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
            raiseAboveMasks(mask, eventWindow);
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
    // Events arrive late and out of order: under Wine each is raised in the
    // thread of the window being activated, when that thread gets to it, so a
    // busy program reports after one brought forward later. A window no
    // longer in front is left where it is; the one in front is looked at
    // once every call has ended.
    if (verdict != TargetVerdict::Ignore && !isInFront(eventWindow)) {
        platform::trace("verdict: dropped, no longer in front");
        return;
    }
    focus.judgedStill = verdict == TargetVerdict::Ignore || verdict == TargetVerdict::HideMasks ? root : 0;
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

// Whether the rules would have the masks beneath the window: the ones they
// ignore, remember or hide the masks for stand clear above them by design.
bool wouldBeTarget(FocusState& focus, const FocusSettings& settings, WindowId root) {
    if (oursOrATaskbar(focus, root) || root == focus.progmanWindow) return false;
    const ExclusionSettings exclusion = exclusionSettingsOf(settings);
    return classifyTarget(gatherTargetFacts(root, inputsToGather(exclusion), focus.processNames), exclusion) ==
           TargetVerdict::Restack;
}

// In the real order: no mask above the window in front, and between it and
// the masks no window they should cover.
bool masksLieBeneath(FocusState& focus, const FocusSettings& settings, const MaskState& mask, WindowId front) {
    const std::optional<std::vector<WindowId>> between = windowsBetweenFrontAndMasks(mask, front);
    if (!between) return false;
    return std::none_of(between->begin(), between->end(),
                        [&](WindowId root) { return wouldBeTarget(focus, settings, root); });
}

// However the calls nested and the events came, the masks end beneath the
// root of the window actually in front: a window in front that is not the
// last target is handled as a change, until what is in front stops changing.
void settleOnWindowInFront(FocusState& focus, const MaskState& mask, const FocusSettings& settings,
                           MoveMasksTo moveMasksTo) {
    WindowId handled = 0;
    for (int round = 0; round < settlingRoundsAllowed && focus.masterSwitch != 0; ++round) {
        const WindowId front = platform::foregroundWindow();
        const WindowId root = platform::rootOwnerWindow(front);
        if (root == 0 || root == focus.lastTarget || root == focus.judgedStill || root == handled) return;
        handled = root;
        platform::trace("settling: %#llx in front, the masks beneath %#llx", traced(front), traced(focus.lastTarget));
        ++focus.handlerDepth;
        handleChange(focus, mask, settings, front, moveMasksTo);
        --focus.handlerDepth;
    }
}

}  // namespace

std::vector<std::uint32_t> handledEventsFor(std::int32_t maskedScreens) {
    std::vector<std::uint32_t> events{platform::eventSystemForeground, platform::eventObjectUncloaked};
    if (maskedScreens == ScreenInFront) events.push_back(platform::eventSystemMoveSizeEnd);
    return events;
}

bool foregroundHandler(FocusState& focus, const MaskState& mask, const FocusSettings& settings,
                       const platform::WinEventRecord& record, MoveMasksTo moveMasksTo) {
    if (focus.masterSwitch == 0) return false;
    if (record.event == platform::eventObjectUncloaked) {
        // A packaged app comes to the front cloaked and tells nothing when it
        // is uncloaked: only then does it show, and need the masks beneath it.
        // Every other uncloaking, the system's own among them, costs a look at
        // two window handles.
        if (record.objectId != platform::objectIdWindow || !isInFront(record.window) ||
            platform::rootOwnerWindow(record.window) == focus.lastTarget) {
            return false;
        }
        platform::trace("uncloaked %#llx in front", traced(record.window));
    } else if (record.event != platform::eventSystemForeground && record.event != platform::eventSystemMoveSizeEnd) {
        // No other event is hooked; one that arrives anyway is not a change of the window in front.
        return false;
    }
    ++focus.handlerDepth;
    if (record.event == platform::eventSystemMoveSizeEnd) {
        onMoveEnded(focus, mask, settings, record.window, moveMasksTo);
    } else {
        handleChange(focus, mask, settings, record.window, moveMasksTo);
    }
    --focus.handlerDepth;
    if (focus.handlerDepth != 0) return false;
    settleOnWindowInFront(focus, mask, settings, moveMasksTo);
    return masksShownBeneathTarget(focus, mask);
}

bool foregroundChangeUnderWay(const FocusState& focus) {
    return focus.handlerDepth != 0 || focus.pausingRestacks != 0;
}

bool checkMasksBeneathWindowInFront(FocusState& focus, const MaskState& mask, const FocusSettings& settings,
                                    MoveMasksTo moveMasksTo) {
    // A change under way settles and asks again when it ends.
    if (focus.masterSwitch == 0 || focus.handlerDepth != 0) return false;
    const WindowId front = platform::foregroundWindow();
    const WindowId root = platform::rootOwnerWindow(front);
    if (root == 0 || root == focus.judgedStill) return false;
    if (root != focus.lastTarget) {
        // A window the masks ignore may stay in front: it is looked at again
        // only when it did become the target, so that no look follows another.
        const WindowId targetBefore = focus.lastTarget;
        settleOnWindowInFront(focus, mask, settings, moveMasksTo);
        return focus.lastTarget != targetBefore && masksShownBeneathTarget(focus, mask);
    }
    // A remembered window stands clear above the masks by design.
    if (!masksShown(mask) || !wouldBeTarget(focus, settings, root) || masksLieBeneath(focus, settings, mask, front)) {
        return false;
    }
    // The window system carried a raise out late, or kept an older window
    // where it was: the masks go beneath the window in front again, at once.
    platform::trace("check: the masks do not lie directly beneath %#llx, restacked", traced(front));
    ++focus.actedChanges;
    focus.frontTarget = front;
    ++focus.handlerDepth;
    restackMasks(focus, mask, withoutPauseOrFlash(settings), front);
    --focus.handlerDepth;
    return false;
}

}  // namespace duskpane
