#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

// What the hidden host window looks like; the values are the program's choice.
struct HostWindowLayout {
    std::string title;
    int width = 0;
    int height = 0;
    std::uint32_t backgroundColour = 0;  // COLORREF
    std::string labelText;
    int labelLeft = 0, labelTop = 0, labelWidth = 0, labelHeight = 0;
};

// The messages of the host window the program acts on.
struct HostWindowHandlers {
    std::function<void(WindowId)> created;    // after the controls exist, before it is shown
    std::function<void()> activated;          // every WM_ACTIVATE other than WA_INACTIVE
    std::function<void()> destroying;         // WM_DESTROY, before the message loop is told to end
    std::function<void(unsigned timerId)> timer;  // each tick of one of the host window's timers
    std::function<void(unsigned mouseMessage)> trayNotification;
    std::function<void(unsigned commandId)> command;
    std::function<void()> taskbarCreated;     // the shell's "TaskbarCreated" broadcast
    // WM_DISPLAYCHANGE (a resolution, a screen plugged in or out), and
    // WM_SETTINGCHANGE for the work area (a taskbar moved or resized).
    std::function<void()> displayChanged;
};

// The message the tray icon posts to the host window.
constexpr unsigned trayCallbackMessage = 0x8000 + 1;  // WM_APP + 1

// Registers the class, creates the window (running `created`) and shows it,
// which activates it. Centred on the primary screen, no taskbar button.
WindowId openHostWindow(const HostWindowLayout& layout, HostWindowHandlers handlers);
// Registers the class of the loading dialog kept for the support helpers.
void registerLoadDialogClass();
// GetMessage / TranslateMessage / DispatchMessage until WM_QUIT.
void runMessageLoop();

}  // namespace duskpane::platform
