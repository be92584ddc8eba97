// A stand-in for the video-player library that the end-to-end driver puts
// beside the program under test, under the library's name. It hands every call
// on to the real library and writes down each call with its result, so that
// the driver can tell which calls reach the player even where the screen
// cannot (under Wine a resumed video may show no new frame for minutes).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "player/aplayer_api.h"
#include "tests/e2e/recording_player_protocol.h"
#include "text/gbk_text.h"

namespace {

using duskpane::e2e::playerCallLog;
using duskpane::e2e::recordedPlayerLibrary;

// Asks for the module that holds this function's own address, because a null module name would
// give the program's path instead of the library's. The reference count is left unchanged, so
// there is nothing to free.
std::string besideThisLibrary(const char* name) {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&besideThisLibrary), &self);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    // The stand-in sits beside programs in folders with Chinese names.
    duskpane::LeadBytes leadBytes;
    // The counter is wider than a byte: an unsigned char would wrap from 0xFF to 0 and the loop
    // would never end. The lead bytes come from the system code page, in which GetModuleFileNameA
    // also returns the path, so a "\" byte that is the second half of a character is not taken for
    // a separator.
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        const auto lead = static_cast<unsigned char>(byte);
        if (IsDBCSLeadByte(lead)) leadBytes.add(lead, lead);
    }
    return duskpane::splitAtLastSeparator(path, leadBytes).folder + "\\" + name;
}

HMODULE realLibrary() {
    // Loaded at the first forwarded call and kept until the process ends. A failed load is kept
    // too: later calls get the same null handle and do not try again.
    static HMODULE library = LoadLibraryA(besideThisLibrary(recordedPlayerLibrary).c_str());
    return library;
}

// Nothing checks that Function matches the export's signature and calling convention; the caller
// must name the right type.
template <typename Function>
Function realFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(realLibrary(), name)));
}

// Returns the result unchanged so that a forwarder can log and return in one expression. The real
// call is made while the arguments are evaluated, so its line appears only after it has returned.
// Play on player 3 returning 1 gives "Play 3 1".
std::int32_t record(const char* call, std::int32_t player, std::int32_t result) {
    char line[96];
    // The length must stay below the buffer size, since snprintf reports the untruncated length
    // and WriteFile trusts it. The longest name, SetConfigA, needs at most 10+1+11+1+11+2 = 36
    // characters.
    const int length = std::snprintf(line, sizeof line, "%s %ld %ld\r\n", call, static_cast<long>(player),
                                     static_cast<long>(result));
    // Opened and closed for each call, with reading shared, so the driver can read the log while
    // the program runs. If it cannot be opened, the call goes unrecorded but its result still
    // stands.
    HANDLE log = CreateFileA(besideThisLibrary(playerCallLog).c_str(), FILE_APPEND_DATA,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(log, line, static_cast<DWORD>(length), &written, nullptr);
        CloseHandle(log);
    }
    return result;
}

std::int32_t control(const char* call, const char* name, std::int32_t player) {
    const auto function = realFunction<APlayerControlFunction>(name);
    // An export that is not found is still logged, with result 0, just as if the real function had
    // returned 0.
    return record(call, player, function ? function(player) : 0);
}

}  // namespace

extern "C" {

std::int32_t APLAYER_CALL APlayer_Create(std::int32_t window, std::int32_t left, std::int32_t top, std::int32_t width,
                                         std::int32_t height, APlayerCallbackA a, APlayerCallbackB b,
                                         APlayerCallbackC c, std::int32_t r1, std::int32_t r2, std::int32_t r3,
                                         std::int32_t r4, std::int32_t r5) {
    const auto create = realFunction<APlayerCreateFunction>("APlayer_Create");
    const std::int32_t player = create ? create(window, left, top, width, height, a, b, c, r1, r2, r3, r4, r5) : 0;
    // The new handle is logged as both player and result, so later lines can be matched to it.
    return record("Create", player, player);
}

std::int32_t APLAYER_CALL APlayer_SetVolume(std::int32_t player, std::int32_t volume) {
    const auto setVolume = realFunction<APlayerSetVolumeFunction>("APlayer_SetVolume");
    return record("SetVolume", player, setVolume ? setVolume(player, volume) : 0);
}

std::int32_t APLAYER_CALL APlayer_SetConfigA(std::int32_t player, std::int32_t item, const char* value) {
    const auto setConfig = realFunction<APlayerSetConfigFunction>("APlayer_SetConfigA");
    // Only the handle and the result reach the log, not the item or its value.
    return record("SetConfigA", player, setConfig ? setConfig(player, item, value) : 0);
}

std::int32_t APLAYER_CALL APlayer_OpenA(std::int32_t player, const char* path) {
    const auto open = realFunction<APlayerOpenFunction>("APlayer_OpenA");
    return record("OpenA", player, open ? open(player, path) : 0);
}

std::int32_t APLAYER_CALL APlayer_Play(std::int32_t player) { return control("Play", "APlayer_Play", player); }
std::int32_t APLAYER_CALL APlayer_Pause(std::int32_t player) { return control("Pause", "APlayer_Pause", player); }
std::int32_t APLAYER_CALL APlayer_Close(std::int32_t player) { return control("Close", "APlayer_Close", player); }

std::int32_t APLAYER_CALL APlayer_SetWindow(std::int32_t player, std::int32_t window, std::int32_t left,
                                            std::int32_t top) {
    const auto setWindow = realFunction<APlayerSetWindowFunction>("APlayer_SetWindow");
    return record("SetWindow", player, setWindow ? setWindow(player, window, left, top) : 0);
}

}  // extern "C"
