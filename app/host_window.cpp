#include "app/host_window.h"

#include "app/autostart.h"
#include "app/mask_fade.h"
#include "app/master_switch.h"
#include "app/process_state.h"
#include "app/reload_effect.h"
#include "app/restart.h"
#include "app/settings.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "focus/foreground_handler.h"
#include "focus/periodic_check.h"
#include "focus/switch_hotkey.h"
#include "mask/frosted_glass.h"
#include "mask/mask_windows.h"
#include "mask/video_layer.h"
#include "platform/developer_trace.h"
#include "platform/notification_area.h"
#include "platform/shell.h"
#include "platform/top_level_windows.h"
#include "platform/win_event_hook.h"

namespace duskpane {

namespace {

MaskFader faderOf(ProcessState& state) {
    return MaskFader{state.fade, state.mask, state.host.hostWindow, state.settings.fadeMs};
}

// The foreground handler and every rebuild see the same desktop: the one the
// last rebuild measured.
void handDesktopToFocus(FocusState& focus, const MeasuredDesktop& desktop, WindowId hostWindow) {
    focus.hostWindowHandle = hostWindow;
    focus.progmanWindow = desktop.progmanWindow;
    focus.taskbarWindow = desktop.taskbarWindow;
    focus.secondaryTaskbarWindows = desktop.secondaryTaskbarWindows;
}

void onStackingCheckTimer(ProcessState& state) {
    platform::setWindowTimer(state.host.hostWindow, stackingCheckTimer, 0);
    if (checkMasksBeneathWindowInFront(state.focus, state.mask, focusSettingsOf(state.settings),
                                       moveMasksToScreenOf)) {
        platform::setWindowTimer(state.host.hostWindow, stackingCheckTimer, stackingCheckMs);
    }
}

}  // namespace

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

    if (settings.trayIcon == 1) addTrayIcon(state.tray, hostWindow);
    setUpSwitchHotkey();
    applyAutostart();

    // Out of sight above and left of the screen origin before it is ever shown.
    const ScreenRect rect = platform::windowRect(hostWindow);
    platform::moveWindow(hostWindow, 0 - rect.width, 0 - rect.height, rect.width, rect.height);

    for (const std::uint32_t event : handledEventsFor(settings.maskedScreens)) {
        state.host.winEventHooks.emplace_back(platform::hookWinEvents(event, event, onWinEvent));
    }
    state.host.lastTickSeconds = wallClockSeconds();
    if (settings.displayMode == 0) hideReloadCommand(state.tray);
}

void onHostActivated() {
    HostState& host = processState().host;
    if (host.firstActivationDone) return;
    host.firstActivationDone = true;
    reloadEffect();
}

void onHostTimerTick(unsigned timerId) {
    ProcessState& state = processState();
    switch (timerId) {
    case periodicCheckTimer:
        if (onHostTimer(state.mask, state.settings.displayMode, state.host.lastTickSeconds)) reloadEffect();
        break;
    case trayRetryTimer: onTrayRetryTimer(state.tray, state.host.hostWindow); break;
    case fadeTimer: onFadeTimerTick(faderOf(state)); break;
    case displayChangeTimer: rebuildInPlaceOnceNoChangeIsUnderWay(); break;
    case stackingCheckTimer: onStackingCheckTimer(state); break;
    default: break;
    }
}

void onHostTaskbarCreated() {
    ProcessState& state = processState();
    onTaskbarCreated(state.tray, state.host.hostWindow);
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
    if (state.settings.trayIcon == 1) removeTrayIcon(state.tray, state.host.hostWindow);
    destroyMaskWindows(state.mask);
    // The player outlives its window only for the rebuild that follows.
    closeVideoLayer(state.mask);
    state.host.winEventHooks.clear();
    state.host.hotkeyTable.clear();
}

void onTrayNotification(unsigned mouseMessage) {
    if (mouseMessage == platform::leftButtonUpMessage) {
        toggleMasterSwitch();
    } else if (mouseMessage == platform::rightButtonUpMessage) {
        const ProcessState& state = processState();
        popUpTrayMenu(state.host.switchCommandCaption, state.tray, state.host.hostWindow);
    }
}

void onMenuCommand(unsigned commandId) {
    switch (commandId) {
    case commandToggleMasterSwitch: toggleMasterSwitch(); break;
    case commandReloadEffect: reloadEffect(); break;
    case commandEditSettings: openSettingsForEditing(); break;
    case commandRestartProgram: restartProgram(); break;
    case commandAbout: platform::shellOpen(projectPageAddress); break;
    case commandQuit: platform::destroyWindow(processState().host.hostWindow); break;
    default: break;
    }
}

void onWinEvent(const platform::WinEventRecord& record) {
    ProcessState& state = processState();
    if (foregroundHandler(state.focus, state.mask, focusSettingsOf(state.settings), record, moveMasksToScreenOf)) {
        platform::setWindowTimer(state.host.hostWindow, stackingCheckTimer, stackingCheckMs);
    }
}

void onHostHotkey(std::int32_t hotkeyId) { onHotkeyMessage(processState().host.hotkeyTable, hotkeyId); }

void moveMasksToScreenOf(WindowId window) {
    // The modal display mode runs its backdrop's loop inside the first
    // rebuild; a rebuild from inside that loop would start a second one.
    if (processState().settings.displayMode != 1) return;
    rebuildEffectAround(window);
}

void reloadEffect() {
    ProcessState& state = processState();
    // A reload always switches the effect back on, even after the user switched it off.
    state.focus.masterSwitch = 1;
    state.host.switchCommandCaption = "临时禁用";
    platform::trace("reload: the effect switched on and rebuilt");
    fadeRebuiltMasksIn(faderOf(state));
    rebuildEffect();
}

void rebuildEffect() {
    const FocusState& focus = processState().focus;
    rebuildEffectAround(focus.lastTarget != 0 ? focus.lastTarget : platform::foregroundWindow());
}

void rebuildEffectAround(WindowId window) {
    ProcessState& state = processState();
    const MeasuredDesktop desktop = measureDesktop();
    handDesktopToFocus(state.focus, desktop, state.host.hostWindow);
    const MaskFader fader = faderOf(state);
    const RebuildParts parts{fader,
                             state.settings,
                             state.blurSupport,
                             state.runDirectory,
                             state.focus.masterSwitch,
                             state.host.periodicCheckRunning};
    rebuildEffectAround(parts, desktop, window);
}

void rebuildEffectInPlace() {
    ProcessState& state = processState();
    const bool wereShown = masksShown(state.mask);
    rebuildEffect();
    settleRebuiltMasks(state.focus, state.mask, focusSettingsOf(state.settings), wereShown);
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

void toggleMasterSwitch() {
    ProcessState& state = processState();
    toggleMasterSwitch(state.focus.masterSwitch, state.host.switchCommandCaption, faderOf(state));
}

void setUpSwitchHotkey() {
    ProcessState& state = processState();
    setUpSwitchHotkey(state.host.hotkeyTable, state.host.hostWindow, state.settings.hotkeyText, toggleMasterSwitch,
                      onHostHotkey);
}

void applyAutostart() { applyAutostart(processState().settings.autostart); }

void restartProgram() {
    const ProcessState& state = processState();
    restartProgram(state.runDirectory, state.host.hostWindow, state.settings.trayIcon == 1, onHostDestroying);
}

}  // namespace duskpane
