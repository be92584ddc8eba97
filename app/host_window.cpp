#include "app/host_window.h"

#include "app/autostart.h"
#include "app/mask_fade.h"
#include "app/master_switch.h"
#include "app/process_state.h"
#include "app/reload_effect.h"
#include "app/settings.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "focus/foreground_handler.h"
#include "focus/periodic_check.h"
#include "focus/switch_hotkey.h"
#include "mask/frosted_glass.h"
#include "mask/mask_windows.h"
#include "mask/video_layer.h"
#include "platform/top_level_windows.h"
#include "platform/win_event_hook.h"

namespace duskpane {

platform::HostWindowLayout hostWindowLayout() {
    platform::HostWindowLayout layout;
    layout.title = "Duskpane";
    layout.width = 100;
    layout.height = 100;
    layout.backgroundColour = 0x0080FF;
    layout.labelText = "哎呀，被你发现了！";
    layout.labelLeft = 0;
    layout.labelTop = 37;
    layout.labelWidth = 100;
    layout.labelHeight = 24;
    return layout;
}

void openHostWindow() {
    platform::HostWindowHandlers handlers;
    handlers.created = onHostCreated;
    handlers.activated = onHostActivated;
    handlers.destroying = onHostDestroying;
    handlers.timer = onHostTimerTick;
    handlers.trayNotification = onTrayNotification;
    handlers.command = onMenuCommand;
    handlers.taskbarCreated = onHostTaskbarCreated;
    handlers.displayChanged = onHostDisplayChanged;
    platform::openHostWindow(hostWindowLayout(), std::move(handlers));
}

void onHostCreated(WindowId hostWindow) {
    ProcessState& state = processState();
    state.host.hostWindow = hostWindow;

    state.settings = readSettings(settingsPath(state.runDirectory));
    state.blurSupport = askBlurSupport(state.mask.dwmHelper);
    const Settings& settings = state.settings;

    if (settings.trayIcon == 1) addTrayIcon();
    setUpSwitchHotkey();
    applyAutostart();

    // Out of sight above and left of the screen origin before it is ever shown.
    const ScreenRect rect = platform::windowRect(hostWindow);
    platform::moveWindow(hostWindow, 0 - rect.width, 0 - rect.height, rect.width, rect.height);

    for (const std::uint32_t event : handledEventsFor(settings.maskedScreens)) {
        state.host.winEventHooks.push_back(platform::hookWinEvents(event, event, onWinEvent));
    }
    state.host.lastTickSeconds = wallClockSeconds();
    if (settings.displayMode == 0) hideReloadCommand();
}

void onHostActivated() {
    HostState& host = processState().host;
    if (host.firstActivationDone) return;
    host.firstActivationDone = true;
    onHostFirstActivated();
}

void onHostFirstActivated() { reloadEffect(); }

void startPeriodicCheck() {
    HostState& host = processState().host;
    if (host.periodicCheckRunning) return;
    host.periodicCheckRunning = true;
    platform::setWindowTimer(host.hostWindow, periodicCheckTimer, 1000);
}

void onHostTimerTick(unsigned timerId) {
    ProcessState& state = processState();
    switch (timerId) {
    case periodicCheckTimer:
        if (onHostTimer(state.mask, state.settings.displayMode, state.host.lastTickSeconds)) reloadEffect();
        break;
    case trayRetryTimer: onTrayRetryTimer(); break;
    case fadeTimer: onFadeTimerTick(); break;
    case displayChangeTimer: rebuildInPlaceOnceNoChangeIsUnderWay(); break;
    case stackingCheckTimer:
        platform::setWindowTimer(state.host.hostWindow, stackingCheckTimer, 0);
        if (checkMasksBeneathWindowInFront(state.focus, state.mask, focusSettingsOf(state.settings),
                                           moveMasksToScreenOf)) {
            platform::setWindowTimer(state.host.hostWindow, stackingCheckTimer, stackingCheckMs);
        }
        break;
    default: break;
    }
}

void rebuildInPlaceOnceNoChangeIsUnderWay() {
    const ProcessState& state = processState();
    // Laid out inside a change's pause, the masks would go around the window
    // before it and raise that one: the rebuild waits for the change.
    if (foregroundChangeUnderWay(state.focus)) {
        platform::setWindowTimer(state.host.hostWindow, displayChangeTimer, rebuildRetryMs);
        return;
    }
    platform::setWindowTimer(state.host.hostWindow, displayChangeTimer, 0);
    rebuildEffectInPlace();
}

void onHostTaskbarCreated() {
    onTaskbarCreated();
    const ProcessState& state = processState();
    // At log-on the taskbar may come after the first rebuild, which then left
    // the masks unplaced. Only the normal display mode rebuilds more than once:
    // the modal one runs its window's loop inside the first rebuild.
    if (state.host.firstActivationDone && state.settings.displayMode == 1) rebuildInPlaceOnceNoChangeIsUnderWay();
}

void onHostDisplayChanged() {
    const ProcessState& state = processState();
    // The modal display mode runs its backdrop's loop inside the first
    // rebuild; a rebuild from inside that loop would start a second one.
    if (!state.host.firstActivationDone || state.settings.displayMode != 1) return;
    // Plugging in a screen sends a change per screen and one for the work
    // area: each sets the timer anew, so the burst ends in one rebuild.
    platform::setWindowTimer(state.host.hostWindow, displayChangeTimer, displaySettleMs);
}

void onHostDestroying() {
    ProcessState& state = processState();
    if (state.settings.trayIcon == 1) removeTrayIcon();
    destroyMaskWindows(state.mask);
    // The player outlives its window only for the rebuild that follows.
    closeVideoLayer(state.mask);
    for (const HookId hook : state.host.winEventHooks) platform::unhookWinEvent(hook);
    state.host.winEventHooks.clear();
}

void onWinEvent(const platform::WinEventRecord& record) {
    ProcessState& state = processState();
    if (foregroundHandler(state.focus, state.mask, focusSettingsOf(state.settings), record, moveMasksToScreenOf)) {
        platform::setWindowTimer(state.host.hostWindow, stackingCheckTimer, stackingCheckMs);
    }
}

void moveMasksToScreenOf(WindowId window) {
    // The modal display mode runs its backdrop's loop inside the first
    // rebuild; a rebuild from inside that loop would start a second one.
    if (processState().settings.displayMode != 1) return;
    rebuildEffectAround(window);
}

void onHostHotkey(std::int32_t hotkeyId) { onHotkeyMessage(processState().host.hotkeyTable, hotkeyId); }

}  // namespace duskpane
