#pragma once
#include <string>

namespace duskpane {

// The folder that holds the executable, without a trailing backslash
// ("C:" for a program in a drive's root), split by the lead bytes of the
// system's code page, which the path is written in.
std::string runDirectoryOf(const std::string& executablePath);

// The whole life of the process: start-up, message loop, exit code.
int runProgram();

}  // namespace duskpane
