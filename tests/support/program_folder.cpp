/*
 * Finds the running program's folder by cutting its full path at the last backslash, and tests
 * whether a path exists.
 */
#include "tests/support/program_folder.h"

#include <windows.h>

namespace duskpane::test_support {

std::string folderOfThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace duskpane::test_support
