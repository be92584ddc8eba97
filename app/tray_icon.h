#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace duskpane {

inline constexpr const char* trayTip = "Duskpane 2.1 - 晨雾小筑";

// The system's balloon icons.
enum BalloonKind : std::int32_t { balloonNone = 0, balloonInformation = 1, balloonWarning = 2, balloonError = 3 };

inline constexpr std::size_t balloonTitleLimit = 63;
inline constexpr std::size_t balloonTextLimit = 255;

void addTrayIcon();
void removeTrayIcon();
// The shell was restarted and lost its icons.
void onTaskbarCreated();

// A balloon on the tray icon; nothing when no icon is shown. A kind outside
// the system's four becomes information.
void showBalloon(const std::string& title, const std::string& text, std::int32_t kind, std::int32_t timeoutMs);
// At most `limit` bytes of a GBK text, never ending in half a character.
std::string clipToBytes(const std::string& text, std::size_t limit);

}  // namespace duskpane
