#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

// The mouse messages the icon reports through the host's tray callback message.
constexpr unsigned leftButtonUpMessage = 0x0202;   // WM_LBUTTONUP
constexpr unsigned rightButtonUpMessage = 0x0205;  // WM_RBUTTONUP

// How the shell answered a request for the icon. A busy shell lets the
// request time out, and may still carry it out once it gets to it.
enum class NotifyIconAnswer { Done, Refused, TimedOut };

// NIM_ADD of the built-in icon with the tip and the tray callback message.
NotifyIconAnswer addNotifyIcon(WindowId owner, const std::string& tip);
// NIM_MODIFY with the same icon, tip and callback message; true when the shell holds the icon.
bool modifyNotifyIcon(WindowId owner, const std::string& tip);
void deleteNotifyIcon(WindowId owner);
// NIM_SETVERSION; false when the owner shows no icon.
bool setNotifyIconVersion(WindowId owner, unsigned version);
// NIM_MODIFY with NIF_INFO. The caller keeps title and text within the fields' sizes.
void showNotifyBalloon(WindowId owner, const std::string& title, const std::string& text, std::int32_t kind,
                       unsigned timeoutMs);

}  // namespace duskpane::platform
