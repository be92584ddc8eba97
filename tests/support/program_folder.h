#pragma once
// The test programs find what the build put beside them (Duskpane.exe, the
// player library, the helper, the test clips) through their own folder, never
// the working folder, which Wine and the test bed choose.
#include <string>

namespace duskpane::test_support {

// The folder of the running executable, without a final backslash.
std::string folderOfThisProgram();

// A file or folder at `path` (ANSI, as the program's own paths are).
bool fileExists(const std::string& path);

}  // namespace duskpane::test_support
