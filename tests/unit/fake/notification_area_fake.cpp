/*
 * Plays the shell's side of the tray icon, its balloons and its popup menu. An add settles whether
 * an icon is shown, and later changes to the tip or version succeed only while it is. Calls are
 * recorded as text, while details such as balloon titles and menu items go into the state.
 */
#include "tests/unit/fake/notification_area_fake.h"

#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

NotificationAreaFake& notificationAreaFake() { return lastingState<NotificationAreaFake>(); }
void resetNotificationAreaFake() { notificationAreaFake() = NotificationAreaFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::notificationAreaFake;
using fake::record;

NotifyIconAnswer addNotifyIcon(WindowId, const std::string& tip) {
    record("addNotifyIcon " + tip);
    auto& shell = notificationAreaFake();
    // The starting answer follows shellAcceptsIcons; a scripted one replaces it below.
    fake::NotificationAreaFake::ScriptedAdd add{
        shell.shellAcceptsIcons ? NotifyIconAnswer::Done : NotifyIconAnswer::Refused, shell.shellAcceptsIcons};
    if (!shell.nextAdds.empty()) {
        add = shell.nextAdds.front();
        // A scripted answer is used up by its call, even when the duplicate check below turns that
        // call into a refusal.
        shell.nextAdds.pop_front();
    }
    // The shell holds one icon per owner and id: a second add is refused.
    if (shell.iconShown && add.answer == NotifyIconAnswer::Done) return NotifyIconAnswer::Refused;
    // Separate from the answer: an add scripted as failed with iconAdded true still shows the
    // icon, so a following add that would be Done is refused as a duplicate.
    if (add.iconAdded) {
        shell.iconShown = true;
        shell.iconTip = tip;
    }
    return add.answer;
}

bool modifyNotifyIcon(WindowId, const std::string& tip) {
    record("modifyNotifyIcon " + tip);
    if (!notificationAreaFake().iconShown) return false;
    notificationAreaFake().iconTip = tip;
    return true;
}

void deleteNotifyIcon(WindowId) {
    record("deleteNotifyIcon");
    notificationAreaFake().iconShown = false;
}

// The version appears only in the record; the answer just tells whether there is an icon to apply
// it to.
bool setNotifyIconVersion(WindowId, unsigned version) {
    record("setNotifyIconVersion " + std::to_string(version));
    return notificationAreaFake().iconShown;
}

// Balloons are stored even when no icon is shown, and only the text reaches the record.
void showNotifyBalloon(WindowId, const std::string& title, const std::string& text, std::int32_t kind,
                       unsigned timeoutMs) {
    record("showNotifyBalloon " + text);
    notificationAreaFake().balloons.push_back(fake::Balloon{title, text, kind, timeoutMs});
}

namespace {
// Recorded in decimal, so destroying this menu reads "destroyMenu 13056".
constexpr MenuId fakeMenu = 0x3300;
}

MenuId createPopupMenu(const std::vector<MenuItem>& items) {
    record("createPopupMenu");
    // Each new menu replaces the items of the one before, and destroying the menu leaves them
    // readable.
    notificationAreaFake().lastMenu = items;
    return fakeMenu;
}

void destroyMenu(MenuId menu) { record("destroyMenu " + std::to_string(menu)); }

ScreenPoint cursorPosition() {
    record("cursorPosition");
    return notificationAreaFake().cursor;
}

void trackTrayMenu(MenuId menu, WindowId owner, std::int32_t right, std::int32_t top) {
    record("trackTrayMenu " + std::to_string(menu) + " " + std::to_string(owner) + " " + std::to_string(right) + "," +
           std::to_string(top));
}

}  // namespace duskpane::platform
