#include "app/tray_icon.h"

#include "app/host_window.h"
#include "app/process_state.h"
#include "platform/notification_area.h"
#include "platform/top_level_windows.h"
#include "text/gbk_text.h"

namespace duskpane {

namespace {
// The version whose notifications carry the plain mouse message.
constexpr unsigned notifyIconVersion = 3;

void stopRetrying(ProcessState& state) {
    if (!state.tray.retrying) return;
    state.tray.retrying = false;
    platform::setWindowTimer(state.host.hostWindow, trayRetryTimer, 0);
}

// One NIM_ADD; while the shell does not take it, the retry timer runs.
void requestIcon(ProcessState& state) {
    const platform::NotifyIconAnswer answer = platform::addNotifyIcon(state.host.hostWindow, trayTip);
    if (answer == platform::NotifyIconAnswer::Done) {
        stopRetrying(state);
        return;
    }
    state.tray.lastAddTimedOut = answer == platform::NotifyIconAnswer::TimedOut;
    if (state.tray.retrying) return;
    state.tray.retrying = true;
    platform::setWindowTimer(state.host.hostWindow, trayRetryTimer, trayRetryPeriodMs);
}

// A first add, or one for a new taskbar, gets a minute of retries of its own.
void requestIconAfresh(ProcessState& state) {
    state.tray.retriesMade = 0;
    requestIcon(state);
}
}  // namespace

TrayRetryStep trayRetryStep(bool iconWanted, std::int32_t retriesMade, bool lastAddTimedOut) {
    if (!iconWanted || retriesMade >= trayRetryLimit) return TrayRetryStep::Stop;
    return lastAddTimedOut ? TrayRetryStep::ModifyThenAdd : TrayRetryStep::Add;
}

void addTrayIcon() {
    ProcessState& state = processState();
    state.tray.iconWanted = true;
    // A taskbar that comes only after the retries gave up says so with
    // "TaskbarCreated", which asks for the icon again.
    requestIconAfresh(state);
}

void removeTrayIcon() {
    ProcessState& state = processState();
    state.tray.iconWanted = false;
    stopRetrying(state);
    platform::deleteNotifyIcon(state.host.hostWindow);
}

void onTaskbarCreated() {
    ProcessState& state = processState();
    if (state.tray.iconWanted) requestIconAfresh(state);
}

void onTrayRetryTimer() {
    ProcessState& state = processState();
    TrayState& tray = state.tray;
    const TrayRetryStep step = trayRetryStep(tray.iconWanted, tray.retriesMade, tray.lastAddTimedOut);
    if (step == TrayRetryStep::Stop) {
        stopRetrying(state);
        return;
    }
    ++tray.retriesMade;
    // Adding an icon the shell already holds would fail; a modify that
    // succeeds shows that the timed-out add went through after all.
    if (step == TrayRetryStep::ModifyThenAdd && platform::modifyNotifyIcon(state.host.hostWindow, trayTip)) {
        stopRetrying(state);
        return;
    }
    requestIcon(state);
}

bool showBalloon(const std::string& title, const std::string& text, std::int32_t kind, std::int32_t timeoutMs) {
    const WindowId host = processState().host.hostWindow;
    if (!platform::setNotifyIconVersion(host, notifyIconVersion)) return false;
    if (kind < balloonNone || kind > balloonError) kind = balloonInformation;
    platform::showNotifyBalloon(host, clipToBytes(title, balloonTitleLimit), clipToBytes(text, balloonTextLimit), kind,
                                static_cast<unsigned>(timeoutMs));
    return true;
}

}  // namespace duskpane
