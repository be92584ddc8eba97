#include "focus/foreground_handler.h"

#include "app/process_state.h"
#include "focus/exclusion_rules.h"
#include "focus/geometry.h"
#include "focus/process_name.h"
#include "focus/restack_masks.h"
#include "mask/mask_windows.h"
#include "platform/window_inspection.h"
#include "platform/window_search.h"

namespace duskpane {

namespace {

ExclusionSettings exclusionSettingsOf(const Settings& settings) {
    return ExclusionSettings{settings.exclusionMode, settings.processList, settings.debugParameter};
}

TargetFacts gatherTargetFacts(WindowId root, const InputsToGather& inputs) {
    TargetFacts facts;
    if (inputs.processName) facts.processName = processNameOf(root);
    if (inputs.windowFacts) {
        facts.className = platform::windowClassOf(root);
        facts.title = platform::windowTitleOf(root);
        const ScreenRect rect = windowScreenRect(root);
        facts.width = rect.width;
        facts.height = rect.height;
    }
    return facts;
}

}  // namespace

void onWinEvent(const platform::WinEventRecord& record) { foregroundHandler(record.event, record.window); }

void foregroundHandler(std::uint32_t event, WindowId eventWindow) {
    // Every event of the desktop comes through here; all but one kind leave at once.
    EffectState& effect = processState().effect;
    if (effect.masterSwitch == 0 || event != platform::eventSystemForeground) return;

    const WindowId root = platform::rootOwnerWindow(eventWindow);
    // Our own windows (the masks among them when they are owned by the host) and the taskbar.
    if (root == 0 || root == effect.hostWindowHandle || root == effect.taskbarWindow) return;
    if (root == effect.progmanWindow) {
        effect.lastTarget = root;
        setMasksVisible(false);
        return;
    }
    // While a change waits in its switch delay the masks lie over every other
    // window, the last target among them: a change back to it then needs the
    // masks beneath it again, or a quick switch there and back would leave the
    // window in front under them.
    if (root == effect.lastTarget && effect.pausingRestacks == 0) {
        setMasksVisible(true);
        return;
    }

    const ExclusionSettings exclusion = exclusionSettingsOf(processState().settings);
    switch (classifyTarget(gatherTargetFacts(root, inputsToGather(exclusion)), exclusion)) {
    case TargetVerdict::Ignore: return;
    case TargetVerdict::Remember: effect.lastTarget = root; return;
    case TargetVerdict::HideMasks: setMasksVisible(false); return;
    case TargetVerdict::Restack:
        restackMasks(eventWindow);
        // Last, so that a change handled during the switch delay does not outlive this one.
        effect.lastTarget = root;
        return;
    }
}

}  // namespace duskpane
