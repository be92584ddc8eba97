#include "app/tray_icon.h"

#include "app/process_state.h"
#include "platform/notify_icon.h"

namespace duskpane {

namespace {
// The version whose notifications carry the plain mouse message.
constexpr unsigned notifyIconVersion = 3;
}  // namespace

void addTrayIcon() {
    ProcessState& state = processState();
    state.tray.iconWanted = true;
    // At log-on the taskbar may not exist yet; "TaskbarCreated" adds it then.
    platform::addNotifyIcon(state.host.hostWindow, trayTip);
}

void removeTrayIcon() {
    ProcessState& state = processState();
    state.tray.iconWanted = false;
    platform::deleteNotifyIcon(state.host.hostWindow);
}

void onTaskbarCreated() {
    const ProcessState& state = processState();
    if (state.tray.iconWanted) platform::addNotifyIcon(state.host.hostWindow, trayTip);
}

void showBalloon(const std::string& title, const std::string& text, std::int32_t kind, std::int32_t timeoutMs) {
    const WindowId host = processState().host.hostWindow;
    if (!platform::setNotifyIconVersion(host, notifyIconVersion)) return;
    if (kind < balloonNone || kind > balloonError) kind = balloonInformation;
    platform::showNotifyBalloon(host, clipToBytes(title, balloonTitleLimit), clipToBytes(text, balloonTextLimit), kind,
                                static_cast<unsigned>(timeoutMs));
}

std::string clipToBytes(const std::string& text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        const bool leadByte = static_cast<unsigned char>(text[end]) >= 0x80 && end + 1 < text.size();
        const std::size_t width = leadByte ? 2 : 1;
        if (end + width > limit) break;
        end += width;
    }
    return text.substr(0, end);
}

}  // namespace duskpane
