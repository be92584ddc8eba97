#pragma once
#include <cstdint>

#include "platform/host_window.h"
#include "platform/types.h"
#include "platform/win_event_hook.h"

namespace duskpane {

// The timers of the host window, told apart by their ids.
enum HostTimer : unsigned {
    periodicCheckTimer = 1,  // every second, while the effect plays a clip
    trayRetryTimer = 2,      // while the shell keeps refusing the tray icon
    displayChangeTimer = 3,  // once, when the display layout has stopped changing
    fadeTimer = 4,           // while the masks fade in or out
    stackingCheckTimer = 5,  // once, a while after the last foreground change
};

// How long the display layout must stay still before the masks are rebuilt for it.
constexpr unsigned displaySettleMs = 500;
// How soon a rebuild asked for while a foreground change is under way is
// tried again: the change ends within a switch delay or two.
constexpr unsigned rebuildRetryMs = 50;
// How long after the last foreground change the real order is read once:
// under Wine a raise of another program's window is carried out in that
// program's thread, when it gets to it.
constexpr unsigned stackingCheckMs = 250;

// The hidden window that owns the tray icon, the menu, the timers and the hotkey.
platform::HostWindowLayout hostWindowLayout();
// Creates and shows the host window with its handlers wired.
void openHostWindow();

void onHostCreated(WindowId hostWindow);
void onHostActivated();
void onHostFirstActivated();
void onHostTimerTick(unsigned timerId);
// Sets the periodic check's timer, once: from the first plan with a clip on.
void startPeriodicCheck();
// Rebuilds the masks for the display layout as it is now, or, while a
// foreground change is under way, once it has ended (the display-change timer
// tries again).
void rebuildInPlaceOnceNoChangeIsUnderWay();
// The shell's "TaskbarCreated": the icon is asked for again and, once the
// effect is built, the masks are laid out for the taskbar that now exists.
void onHostTaskbarCreated();
// A new resolution, a screen plugged in or out, a taskbar moved or resized:
// the masks are rebuilt for the new layout once it has stopped changing.
void onHostDisplayChanged();
void onHostDestroying();

// The calls that come without context: app/ looks up the process state and
// hands its parts down. Every WinEvent of the system goes to the foreground
// handler; a WM_HOTKEY of the host window to the hotkey table.
void onWinEvent(const platform::WinEventRecord& record);
// The foreground handler's way to have the masks follow a window to its
// screen: a rebuild there, in the normal display mode only.
void moveMasksToScreenOf(WindowId window);
void onHostHotkey(std::int32_t hotkeyId);

}  // namespace duskpane
