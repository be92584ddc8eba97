#include "player/media_foundation.h"

#include <string>

namespace duskpane::player {

namespace {

// Only the system's own copy: a DLL of the same name beside the program is
// never taken instead.
HMODULE loadSystemLibrary(const char* name) {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return LoadLibraryA((std::string(folder, length) + "\\" + name).c_str());
}

template <typename Function>
bool resolve(HMODULE module, const char* name, Function& function) {
    function = module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    return function != nullptr;
}

struct LoadedApi {
    MediaFoundationApi api{};
    bool complete = false;
};

LoadedApi loadApi() {
    // Both libraries stay loaded for the life of the process: players may be
    // open until it ends.
    const HMODULE platform = loadSystemLibrary("mfplat.dll");
    const HMODULE player = loadSystemLibrary("mfplay.dll");
    LoadedApi loaded;
    loaded.complete = resolve(platform, "MFStartup", loaded.api.startup) &&
                      resolve(platform, "MFShutdown", loaded.api.shutdown) &&
                      resolve(player, "MFPCreateMediaPlayer", loaded.api.createMediaPlayer);
    return loaded;
}

}  // namespace

const MediaFoundationApi* mediaFoundation() {
    static const LoadedApi loaded = loadApi();
    return loaded.complete ? &loaded.api : nullptr;
}

}  // namespace duskpane::player
