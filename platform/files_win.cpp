/*
 * Wraps single Win32 file calls, turning their buffers and result codes into strings and booleans;
 * nothing is kept between calls.
 */
#include <windows.h>
#include <shlwapi.h>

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
    // A short write counts as failure, and by then the old contents are gone, since opening
    // truncated the file. Empty input succeeds: 0 bytes written equals its size.
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool deleteFile(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }

std::string temporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // When the path does not fit, the call returns the size it needs instead of a length, and the
    // buffer holds no usable path.
    if (length == 0 || length >= sizeof folder) return std::string();
    return std::string(folder, length);
}

std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultText, const std::string& path,
                              unsigned bufferSize) {
    std::vector<char> buffer(bufferSize, '\0');
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultText.c_str(),
                                                  buffer.data(), bufferSize, path.c_str());
    // The length leaves out the ending zero; a value longer than bufferSize - 1 arrives cut.
    return std::string(buffer.data(), length);
}

}  // namespace duskpane::platform
