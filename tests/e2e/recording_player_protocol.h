#pragma once
// Shared by the recording stand-in for the video-player library and the
// driver that reads what it recorded.

namespace duskpane::e2e {

// The stand-in takes the library's place beside the program and hands every
// call on to the real library, copied beside it under this name.
constexpr const char* recordedPlayerLibrary = "RecordedAPlayerCaller.dll";
// One line per call, appended beside the stand-in:
// "<function without the APlayer_ prefix> <player handle> <result>".
constexpr const char* playerCallLog = "player-calls.log";

}  // namespace duskpane::e2e
