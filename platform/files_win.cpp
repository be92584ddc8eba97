#include <windows.h>
#include <shlwapi.h>

#include <algorithm>
#include <new>
#include <vector>

#include "platform/files.h"
#include "platform/scoped_handles.h"

namespace duskpane::platform {

bool pathExists(const std::string& path) { return PathFileExistsA(path.c_str()) == TRUE; }

bool writeWholeFile(const std::string& path, const std::string& bytes) {
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultText, const std::string& path,
                              unsigned bufferSize) {
    std::vector<char> buffer(bufferSize, '\0');
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultText.c_str(),
                                                  buffer.data(), bufferSize, path.c_str());
    return std::string(buffer.data(), length);
}

std::string readWholeFile(const std::string& path) {
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.valid() || !GetFileSizeEx(file.get(), &size)) return std::string();
    // One block of the file's size, asked for before reading: a string grown
    // chunk by chunk would need half as much again beside it, and a file too
    // large for the address space must leave the picture empty, not end the
    // program.
    std::string bytes;
    if (static_cast<unsigned long long>(size.QuadPart) > bytes.max_size()) return std::string();
    try {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return std::string();
    }
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1 << 24));
        DWORD read = 0;
        if (!ReadFile(file.get(), &bytes[filled], wanted, &read, nullptr)) return std::string();
        if (read == 0) break;  // the file became shorter since its size was taken
        filled += read;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace duskpane::platform
