#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace duskpane {

inline constexpr const char* trayTip = "Duskpane 2.1 - 晨雾小筑";

// The system's balloon icons.
enum BalloonKind : std::int32_t { balloonNone = 0, balloonInformation = 1, balloonWarning = 2, balloonError = 3 };

inline constexpr std::size_t balloonTitleLimit = 63;
inline constexpr std::size_t balloonTextLimit = 255;

// Early in a log-on the shell may refuse the icon, or let the request time
// out, while the taskbar already exists; the add is then tried again every
// 2 s for a minute.
inline constexpr unsigned trayRetryPeriodMs = 2000;
inline constexpr std::int32_t trayRetryLimit = 30;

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

// What a tick of the retry timer does.
enum class TrayRetryStep {
    Stop,           // the icon is no longer wanted, or the minute is up
    Add,            // the last add was refused: add again
    ModifyThenAdd,  // the last add timed out and may have been carried out: modify, and add if that fails
};
TrayRetryStep trayRetryStep(bool iconWanted, std::int32_t retriesMade, bool lastAddTimedOut);

// The icon belongs to the host window, whose timer retries a refused add.
void addTrayIcon(TrayState& tray, WindowId hostWindow);
void removeTrayIcon(TrayState& tray, WindowId hostWindow);
// The shell was restarted and lost its icons.
void onTaskbarCreated(TrayState& tray, WindowId hostWindow);
void onTrayRetryTimer(TrayState& tray, WindowId hostWindow);

// A balloon on the tray icon; nothing when no icon is shown. A kind outside
// the system's four becomes information. True when the shell took it.
bool showBalloon(WindowId hostWindow, const std::string& title, const std::string& text, std::int32_t kind, std::int32_t timeoutMs);

}  // namespace duskpane
