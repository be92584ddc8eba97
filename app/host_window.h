#pragma once
#include "platform/host_window.h"
#include "platform/types.h"

namespace duskpane {

// The hidden window that owns the tray icon, the menu, the timer and the hotkey.
platform::HostWindowLayout hostWindowLayout();
// Creates and shows the host window with its handlers wired.
void openHostWindow();

void onHostCreated(WindowId hostWindow);
void onHostActivated();
void onHostFirstActivated();
void onHostDestroying();

}  // namespace duskpane
