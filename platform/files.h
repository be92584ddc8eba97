#pragma once
#include <string>

namespace duskpane::platform {

// TRUE for an existing file or folder.
bool pathExists(const std::string& path);
// Creates or truncates the file and writes the bytes; false on any failure.
bool writeWholeFile(const std::string& path, const std::string& bytes);
// DeleteFileA.
bool deleteFile(const std::string& path);
// GetTempPathA: the user's temporary folder, ending in a separator; empty on failure.
std::string temporaryFolder();
// GetPrivateProfileStringA with a buffer of bufferSize bytes: the value as the
// profile API delivers it, or the default when the key or the file is missing.
std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultText, const std::string& path,
                              unsigned bufferSize);

}  // namespace duskpane::platform
