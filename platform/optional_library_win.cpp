#include <windows.h>

#include <string>

#include "platform/code_page.h"
#include "platform/optional_library.h"
#include "text/gbk_text.h"

namespace duskpane::platform {

namespace {

std::string systemDirectoryPath(const char* library) {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    return std::string(folder, length) + "\\" + library;
}

std::string programFolderPath(const char* library) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path, length);
    // Not the last byte 0x5C: in a program renamed 暗幕誠.exe that byte is half of 誠.
    const PathParts parts = splitAtLastSeparator(program, ansiLeadBytes());
    // No folder at all (the call failed): the search path will have to do.
    if (parts.name.size() == program.size()) return std::string();
    return parts.folder + "\\" + library;
}

HMODULE loadLibrary(const char* library, LibrarySource source) {
    if (HMODULE loaded = GetModuleHandleA(library)) return loaded;
    if (source == LibrarySource::System) {
        // A full path in the system directory: a DLL of the same name dropped
        // beside the program or in the current folder is never loaded instead.
        const std::string path = systemDirectoryPath(library);
        return path.empty() ? nullptr : LoadLibraryA(path.c_str());
    }
    const std::string besideUs = programFolderPath(library);
    if (HMODULE loaded = besideUs.empty() ? nullptr : LoadLibraryA(besideUs.c_str())) return loaded;
    // The normal search path, but without the current directory.
    SetDllDirectoryA("");
    return LoadLibraryA(library);
}

}  // namespace

void* requireFunction(const char* library, const char* function, LibrarySource source) {
    HMODULE module = loadLibrary(library, source);
    FARPROC address = module ? GetProcAddress(module, function) : nullptr;
    if (address) return reinterpret_cast<void*>(address);
    const std::string text = std::string("无法加载 ") + library + " 中的函数 " + function + "，程序将退出。";
    MessageBoxA(nullptr, text.c_str(), "Duskpane", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(1);
}

}  // namespace duskpane::platform
