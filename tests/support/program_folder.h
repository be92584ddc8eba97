#pragma once
// The test programs find what the build put beside them (Duskpane.exe, the
// player library, the helper, the test clips) through their own folder, never
// the working folder, which Wine and the test bed choose.
#include <string>

namespace duskpane::test_support {

// The folder of the running executable, without a final backslash.
std::string folderOfThisProgram();

}  // namespace duskpane::test_support
