#include "app/tray_icon.h"

#include "app/host_ids.h"
#include "platform/notification_area.h"
#include "platform/top_level_windows.h"
#include "text/gbk_text.h"

namespace duskpane {

namespace {
// The version whose notifications carry the plain mouse message.
constexpr unsigned notifyIconVersion = 3;

void stopRetrying(TrayState& tray, WindowId hostWindow) {
    if (!tray.retrying) return;
    tray.retrying = false;
    platform::setWindowTimer(hostWindow, trayRetryTimer, 0);
}

// One NIM_ADD; while the shell does not take it, the retry timer runs.
void requestIcon(TrayState& tray, WindowId hostWindow) {
    const platform::NotifyIconAnswer answer = platform::addNotifyIcon(hostWindow, trayTip);
    if (answer == platform::NotifyIconAnswer::Done) {
        stopRetrying(tray, hostWindow);
        return;
    }
    tray.lastAddTimedOut = answer == platform::NotifyIconAnswer::TimedOut;
    if (tray.retrying) return;
    tray.retrying = true;
    platform::setWindowTimer(hostWindow, trayRetryTimer, trayRetryPeriodMs);
}

// A first add, or one for a new taskbar, gets a minute of retries of its own.
void requestIconAfresh(TrayState& tray, WindowId hostWindow) {
    tray.retriesMade = 0;
    requestIcon(tray, hostWindow);
}
}  // namespace

TrayRetryStep trayRetryStep(bool iconWanted, std::int32_t retriesMade, bool lastAddTimedOut) {
    if (!iconWanted || retriesMade >= trayRetryLimit) return TrayRetryStep::Stop;
    return lastAddTimedOut ? TrayRetryStep::ModifyThenAdd : TrayRetryStep::Add;
}

void addTrayIcon(TrayState& tray, WindowId hostWindow) {
    tray.iconWanted = true;
    // A taskbar that comes only after the retries gave up says so with
    // "TaskbarCreated", which asks for the icon again.
    requestIconAfresh(tray, hostWindow);
}

void removeTrayIcon(TrayState& tray, WindowId hostWindow) {
    tray.iconWanted = false;
    stopRetrying(tray, hostWindow);
    platform::deleteNotifyIcon(hostWindow);
}

void onTaskbarCreated(TrayState& tray, WindowId hostWindow) {
    if (tray.iconWanted) requestIconAfresh(tray, hostWindow);
}

void onTrayRetryTimer(TrayState& tray, WindowId hostWindow) {
    const TrayRetryStep step = trayRetryStep(tray.iconWanted, tray.retriesMade, tray.lastAddTimedOut);
    if (step == TrayRetryStep::Stop) {
        stopRetrying(tray, hostWindow);
        return;
    }
    ++tray.retriesMade;
    // Adding an icon the shell already holds would fail; a modify that
    // succeeds shows that the timed-out add went through after all.
    if (step == TrayRetryStep::ModifyThenAdd && platform::modifyNotifyIcon(hostWindow, trayTip)) {
        stopRetrying(tray, hostWindow);
        return;
    }
    requestIcon(tray, hostWindow);
}

bool showBalloon(WindowId hostWindow, const std::string& title, const std::string& text, std::int32_t kind,
                 std::int32_t timeoutMs) {
    if (!platform::setNotifyIconVersion(hostWindow, notifyIconVersion)) return false;
    if (kind < balloonNone || kind > balloonError) kind = balloonInformation;
    platform::showNotifyBalloon(hostWindow, clipToBytes(title, balloonTitleLimit), clipToBytes(text, balloonTextLimit), kind,
                                static_cast<unsigned>(timeoutMs));
    return true;
}

}  // namespace duskpane
