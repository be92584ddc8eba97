#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

// The mouse messages the icon reports through the host's tray callback message.
constexpr unsigned leftButtonUpMessage = 0x0202;   // WM_LBUTTONUP
constexpr unsigned rightButtonUpMessage = 0x0205;  // WM_RBUTTONUP

// NIM_ADD of the built-in icon with the tip and the tray callback message; false when the shell refuses.
bool addNotifyIcon(WindowId owner, const std::string& tip);
void deleteNotifyIcon(WindowId owner);
// NIM_SETVERSION; false when the owner shows no icon.
bool setNotifyIconVersion(WindowId owner, unsigned version);
// NIM_MODIFY with NIF_INFO. The caller keeps title and text within the fields' sizes.
void showNotifyBalloon(WindowId owner, const std::string& title, const std::string& text, std::int32_t kind,
                       unsigned timeoutMs);

}  // namespace duskpane::platform
