/*
 * Answers the process calls from preset values in controlsFake and starts or ends nothing real.
 * The calls that take arguments are recorded; the plain getters are not.
 */
#include "platform/processes.h"
#include "tests/unit/fake/controls_fake.h"
#include "tests/unit/fake/fake_platform.h"

namespace duskpane::platform {

using fake::controlsFake;
using fake::record;

std::string shortPathName(const std::string& path, unsigned bufferSize) {
    record("shortPathName " + path + " " + std::to_string(bufferSize));
    const auto found = controlsFake().shortPaths.find(path);
    // Strictly smaller, to leave room for the terminator: a path of 19 characters needs a buffer
    // of 20. An unknown path gives the same empty answer.
    if (found == controlsFake().shortPaths.end() || found->second.size() >= bufferSize) return std::string();
    return found->second;
}

bool startHiddenProcess(const std::string& program, const std::string& commandLine, const std::string& currentFolder) {
    record("startHiddenProcess " + program + " | " + commandLine + " | " + currentFolder);
    return controlsFake().processStarts;
}

std::string systemFolder() { return controlsFake().systemFolder; }

std::uint32_t currentProcessId() { return controlsFake().processId; }

bool terminateProcess(std::uint32_t processId, unsigned exitCode) {
    record("terminateProcess " + std::to_string(processId) + " " + std::to_string(exitCode));
    return true;
}

}  // namespace duskpane::platform
