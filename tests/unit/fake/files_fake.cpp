/*
 * Answers the file and profile calls from FilesFake in memory. Writes land in writtenFiles, where
 * pathExists and deleteFile look for them afterwards. The temporary folder is answered without a
 * log entry.
 */
#include "tests/unit/fake/files_fake.h"

#include "platform/files.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

FilesFake& filesFake() { return lastingState<FilesFake>(); }
void resetFilesFake() { filesFake() = FilesFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::filesFake;
using fake::record;

bool pathExists(const std::string& path) {
    record("pathExists " + path);
    return filesFake().existingPaths.count(path) > 0 || filesFake().writtenFiles.count(path) > 0;
}
bool writeWholeFile(const std::string& path, const std::string& bytes) {
    record("writeWholeFile " + path);
    // Checked before storing, so a refused write leaves earlier contents of the path as they were.
    if (filesFake().unwritablePaths.count(path) > 0) return false;
    filesFake().writtenFiles[path] = bytes;
    return true;
}
bool deleteFile(const std::string& path) {
    record("deleteFile " + path);
    // Erases written files only: a path listed in existingPaths alone answers false and still
    // exists.
    return filesFake().writtenFiles.erase(path) > 0;
}
std::string temporaryFolder() { return filesFake().temporaryFolder; }
std::string readProfileString(const std::string& section, const std::string& key, const std::string& defaultText,
                              const std::string&, unsigned bufferSize) {
    record("readProfileString " + section + " " + key + " " + std::to_string(bufferSize));
    const auto& values = filesFake().profileValues;
    // The key alone selects the value; section and size are just logged, and the answer is not cut
    // to bufferSize. A stored empty text is returned as it is, not replaced by the default.
    const auto found = values.find(key);
    return found == values.end() ? defaultText : found->second;
}

}  // namespace duskpane::platform
