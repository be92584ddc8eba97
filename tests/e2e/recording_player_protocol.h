#pragma once
// Shared by the recording stand-in for the video-player library and the
// driver that reads what it recorded.

#include <fstream>
#include <string>
#include <vector>

namespace duskpane::e2e {

// The stand-in takes the library's place beside the program and hands every
// call on to the real library, copied beside it under this name.
constexpr const char* recordedPlayerLibrary = "RecordedAPlayerCaller.dll";
// One line per call, appended beside the stand-in:
// "<function without the APlayer_ prefix> <player handle> <result>".
constexpr const char* playerCallLog = "player-calls.log";

// One line of the log, as the driver reads it.
struct PlayerCall {
    std::string function;
    long player = 0;
    long result = 0;
};

inline std::vector<PlayerCall> readPlayerCalls(const std::string& logPath) {
    std::vector<PlayerCall> calls;
    std::ifstream log(logPath);
    PlayerCall call;
    while (log >> call.function >> call.player >> call.result) calls.push_back(call);
    return calls;
}

}  // namespace duskpane::e2e
