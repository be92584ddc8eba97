/*
 * Serves the running program itself: its path, its current directory, OLE and its end.
 */
#include <windows.h>
#include <ole2.h>

#include <cstdlib>

#include "platform/process.h"

namespace duskpane::platform {

std::string executablePath() {
    // Paths may exceed MAX_PATH on newer systems; grow until the name fits.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::string();
        // A name that was cut returns the full buffer size, so only a smaller length proves a fit:
        // 260 bytes hold 259 characters, and a longer name doubles the buffer to 520.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool setCurrentDirectory(const std::string& folder) { return SetCurrentDirectoryA(folder.c_str()) != FALSE; }

void initializeOle() { OleInitialize(nullptr); }

void atNormalExit(void (*routine)()) { std::atexit(routine); }

void endProcess(int exitCode) { std::exit(exitCode); }

}  // namespace duskpane::platform
