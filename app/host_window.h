#pragma once
// The wiring: the host window's handlers, the calls that come without context
// (hooks, the hotkey, the tray), and the program's entry points without
// arguments. This is the one place that looks the process state up; it hands
// each routine the parts it reads or writes.
#include <cstdint>

#include "app/host_ids.h"
#include "platform/host_window.h"
#include "platform/types.h"
#include "platform/win_event_hook.h"

namespace duskpane {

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
void onHostTimerTick(unsigned timerId);
// The shell's "TaskbarCreated": the icon is asked for again and, once the
// effect is built, the masks are laid out for the taskbar that now exists.
void onHostTaskbarCreated();
// A new resolution, a screen plugged in or out, a taskbar moved or resized:
// the masks are rebuilt for the new layout once it has stopped changing.
void onHostDisplayChanged();
// Tears down what the program holds: the icon, the masks, the player, the hooks.
void onHostDestroying();
void onTrayNotification(unsigned mouseMessage);
void onMenuCommand(unsigned commandId);

// Every WinEvent of the system goes to the foreground handler; a WM_HOTKEY
// of the host window to the hotkey table.
void onWinEvent(const platform::WinEventRecord& record);
void onHostHotkey(std::int32_t hotkeyId);
// The foreground handler's way to have the masks follow a window to its
// screen: a rebuild there, in the normal display mode only.
void moveMasksToScreenOf(WindowId window);

// Switches the effect on, then rebuilds it; the new masks fade in.
void reloadEffect();
// Rebuilds the masks around the window they lie beneath, or else the window in front.
void rebuildEffect();
// Rebuilds the masks with the desktop as it is now, on the screen of `window`
// when they mask the screen in front alone.
void rebuildEffectAround(WindowId window);
// The same for a change the user did not ask for (the display layout, a
// taskbar that came late): the new masks end as the old ones were.
void rebuildEffectInPlace();
// ...or, while a foreground change is under way, once it has ended (the
// display-change timer tries again).
void rebuildInPlaceOnceNoChangeIsUnderWay();
void toggleMasterSwitch();
void setUpSwitchHotkey();
void applyAutostart();
void restartProgram();

}  // namespace duskpane
