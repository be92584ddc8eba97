#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/settings.h"
#include "focus/fade_ramp.h"
#include "focus/focus_state.h"
#include "focus/plan_effect.h"
#include "focus/switch_hotkey.h"
#include "mask/frosted_glass.h"
#include "mask/mask_state.h"
#include "platform/types.h"

namespace duskpane {

// What the host window and its handlers keep between messages.
struct HostState {
    WindowId hostWindow = 0;
    std::vector<HookId> winEventHooks;  // one for each event the handler acts on
    bool firstActivationDone = false;
    bool periodicCheckRunning = false;  // its timer is set by the first plan with a clip
    std::int32_t lastTickSeconds = 0;  // wall-clock seconds at the previous timer tick
    std::string switchCommandCaption = "总开关";  // the tray menu item of the master switch
    HotkeyTable hotkeyTable;
};

// The masks fading in as the effect is switched on, or out as it is switched off.
struct FadeState {
    FadeRamp ramp;
    bool timerRunning = false;
    // Set by a reload until its new windows open: the rise starts then, so
    // that a picture slow to prepare takes nothing of it.
    bool waitsForMasks = false;
};

// The notification-area icon and its menu.
struct TrayState {
    // Set once the icon has been asked for, cleared when it is removed: a
    // restarted shell gets it back only while the program still wants it.
    bool iconWanted = false;
    // While the shell refuses the icon: the retry timer runs, counting its
    // retries; whether the last add timed out rather than being refused.
    bool retrying = false;
    std::int32_t retriesMade = 0;
    bool lastAddTimedOut = false;
    bool reloadCommandHidden = false;
};

struct ProcessState {
    std::string runDirectory;
    Settings settings;
    BlurSupport blurSupport;  // what Windows offers the frosted modes, asked once at start
    HostState host;
    FadeState fade;
    FocusState focus;    // focus/: what the foreground handler decides by
    MaskState mask;      // mask/: the mask windows and what they show
    TrayState tray;
};

// The settings the foreground handler and the plan of the effect read, as
// they stand; the focus view holds on to the process list of `settings`.
FocusSettings focusSettingsOf(const Settings& settings);
EffectSettings effectSettingsOf(const Settings& settings);

// The one process-wide state; created empty at start, released at normal exit.
ProcessState& processState();
void createProcessState(const std::string& runDirectory);
void releaseProcessState();

}  // namespace duskpane
