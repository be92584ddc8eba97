#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/mask_fade.h"
#include "app/settings.h"
#include "app/tray_icon.h"
#include "focus/focus_state.h"
#include "focus/switch_hotkey.h"
#include "mask/frosted_glass.h"
#include "mask/mask_state.h"
#include "platform/types.h"
#include "platform/win_event_hook.h"

namespace duskpane {

// What the host window and its handlers keep between messages.
struct HostState {
    WindowId hostWindow = 0;
    std::vector<platform::WinEventHook> winEventHooks;  // one for each event the handler acts on
    bool firstActivationDone = false;
    bool periodicCheckRunning = false;  // its timer is set by the first plan with a clip
    std::int32_t lastTickSeconds = 0;  // wall-clock seconds at the previous timer tick
    std::string switchCommandCaption = "总开关";  // the tray menu item of the master switch
    HotkeyTable hotkeyTable;
};

// Everything the program keeps while it runs. Only the host window's wiring
// looks it up; every routine it calls gets the parts it reads or writes.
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

// The one process-wide state; created empty at start, released at normal exit.
ProcessState& processState();
void createProcessState(const std::string& runDirectory);
void releaseProcessState();

}  // namespace duskpane
