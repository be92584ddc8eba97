#pragma once
// State of the fake file calls: which paths exist, what was written, and what
// the settings file answers.
#include <map>
#include <set>
#include <string>

namespace duskpane::fake {

struct FilesFake {
    std::set<std::string> existingPaths;
    std::map<std::string, std::string> writtenFiles;
    // Paths where writing fails, as in a read-only folder.
    std::set<std::string> unwritablePaths;
    std::string temporaryFolder = "C:\\Users\\me\\AppData\\Local\\Temp\\";  // empty: the call fails
    std::map<std::string, std::string> profileValues;  // key -> value of any file
};

FilesFake& filesFake();
void resetFilesFake();

}  // namespace duskpane::fake
