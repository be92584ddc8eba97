#pragma once

namespace duskpane {

// The timers of the host window, told apart by their ids.
enum HostTimer : unsigned {
    periodicCheckTimer = 1,  // every second, while the effect plays a clip
    trayRetryTimer = 2,      // while the shell keeps refusing the tray icon
    displayChangeTimer = 3,  // once, when the display layout has stopped changing
    fadeTimer = 4,           // while the masks fade in or out
    stackingCheckTimer = 5,  // once, a while after the last foreground change
};

// The commands of the tray menu, as WM_COMMAND brings them back to the host window.
enum MenuCommand : unsigned {
    commandToggleMasterSwitch = 101,
    commandReloadEffect,
    commandEditSettings,
    commandRestartProgram,
    commandAbout,
    commandQuit,
};

}  // namespace duskpane
