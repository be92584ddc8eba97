/*
 * Stands in for the process calls with preset paths, ids and process lists, and records those that
 * would act on the system. Starting or terminating a process has no effect on the list that
 * runningProcesses returns. Ending the program becomes an exception, so a test can go on after it.
 */
#include "tests/unit/fake/processes_fake.h"

#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

ProcessesFake& processesFake() { return lastingState<ProcessesFake>(); }
void resetProcessesFake() { processesFake() = ProcessesFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::processesFake;
using fake::record;

std::string executablePath() { return processesFake().executablePath; }
bool setCurrentDirectory(const std::string& folder) {
    record("setCurrentDirectory " + folder);
    return true;
}
void initializeOle() { record("initializeOle"); }
// The handler is dropped, so nothing registered here runs later.
void atNormalExit(void (*)()) { record("atNormalExit"); }

void endProcess(int exitCode) {
    record("endProcess " + std::to_string(exitCode));
    // Throwing keeps control from returning to the caller, and the exit code travels with the
    // exception for the test to check.
    throw fake::ProcessEnded{exitCode};
}

std::string shortPathName(const std::string& path, unsigned bufferSize) {
    record("shortPathName " + path + " " + std::to_string(bufferSize));
    const auto found = processesFake().shortPaths.find(path);
    // The stored length leaves out the terminator, so a path exactly as long as the buffer is
    // already too big.
    if (found == processesFake().shortPaths.end() || found->second.size() >= bufferSize) return std::string();
    return found->second;
}

bool startHiddenProcess(const std::string& program, const std::string& commandLine, const std::string& currentFolder) {
    record("startHiddenProcess " + program + " | " + commandLine + " | " + currentFolder);
    return processesFake().processStarts;
}

std::string systemFolder() { return processesFake().systemFolder; }

std::uint32_t currentProcessId() { return processesFake().processId; }

bool terminateProcess(std::uint32_t processId, unsigned exitCode) {
    record("terminateProcess " + std::to_string(processId) + " " + std::to_string(exitCode));
    // The answer is true for any id, whether or not such a process is listed.
    return true;
}

std::vector<RunningProcess> runningProcesses() {
    record("runningProcesses");
    return processesFake().processes;
}

std::uint64_t processCreationTime(std::uint32_t processId) {
    const auto& identities = processesFake().processIdentities;
    const auto found = identities.find(processId);
    // A process without an identity entry reads as time 0, the same as one whose time was left at
    // its default.
    return found == identities.end() ? 0 : found->second.creationTime;
}

std::string processImagePath(std::uint32_t processId) {
    record("processImagePath " + std::to_string(processId));
    const auto& identities = processesFake().processIdentities;
    const auto found = identities.find(processId);
    // An absent process and one with an empty image path give the same answer.
    return found == identities.end() ? std::string() : found->second.imagePath;
}

}  // namespace duskpane::platform
