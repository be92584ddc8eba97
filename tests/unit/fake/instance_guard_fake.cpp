/*
 * Answers event, process, window, clock and digest calls from one InstanceGuardFake that tests
 * fill beforehand. Window queries search its list by id, and the same list is reordered by the
 * focus fake's stacking calls. Time stands still except when dispatchPendingMessages advances it,
 * so a loop that waits on the tick count must dispatch to get on. Ending the process is an
 * exception that the test has to catch.
 */
#include "tests/unit/fake/instance_guard_fake.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "platform/md5.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/named_event.h"
#include "platform/processes.h"
#include "platform/top_level_windows.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/mask_fake.h"

namespace duskpane::fake {

namespace {
InstanceGuardFake guardState;

// Null when the window is not listed. The pointer goes into the vector, so it must not be kept
// across a change to the list.
const FakeTopWindow* findWindow(WindowId window) {
    const auto& windows = guardState.windows;
    const auto found =
        std::find_if(windows.begin(), windows.end(), [&](const FakeTopWindow& w) { return w.id == window; });
    return found == windows.end() ? nullptr : &*found;
}

// Gives 48 as 0x30. A 32-bit value needs at most 11 characters with its prefix and terminator, so
// the buffer suffices.
std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}
}  // namespace

InstanceGuardFake& instanceGuardFake() { return guardState; }
void resetInstanceGuardFake() { guardState = InstanceGuardFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::instanceGuardFake;
using fake::record;

bool namedEventExists(const std::string& name) {
    record("namedEventExists " + name);
    return instanceGuardFake().existingEvents.count(name) > 0;
}
// Only recorded: the event of one run must not leak into the next test's run.
void createMarkerEvent(const std::string& name) { record("createMarkerEvent " + name); }

void showMessageBox(const std::string& text, const std::string& title, unsigned flags) {
    record("showMessageBox " + text + " | " + title + " | " + fake::hex(flags));
}

std::string md5Digest(const std::string& bytes) {
    record("md5Digest");
    // The digest is a fixed answer that does not depend on the input, so the bytes are kept for
    // tests to check what was hashed.
    instanceGuardFake().digestInputs.push_back(bytes);
    return instanceGuardFake().digest;
}

std::vector<RunningProcess> runningProcesses() {
    record("runningProcesses");
    return instanceGuardFake().processes;
}

std::uint64_t processCreationTime(std::uint32_t processId) {
    const auto& identities = instanceGuardFake().processIdentities;
    const auto found = identities.find(processId);
    // A creation time of 0 means that the process is not listed.
    return found == identities.end() ? 0 : found->second.creationTime;
}

std::string processImagePath(std::uint32_t processId) {
    record("processImagePath " + std::to_string(processId));
    const auto& identities = instanceGuardFake().processIdentities;
    const auto found = identities.find(processId);
    return found == identities.end() ? std::string() : found->second.imagePath;
}

std::uint32_t tickCountMs() { return instanceGuardFake().tickNow; }

// Starting at 0, a list of A, B gives A, then B, then 0. The place is found anew by id on each
// call, so a walk follows changes to the order, and it ends if the window it stands on has gone.
WindowId nextTopLevelWindow(WindowId after) {
    const auto& windows = instanceGuardFake().windows;
    if (after == 0) return windows.empty() ? 0 : windows.front().id;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].id == after) return i + 1 < windows.size() ? windows[i + 1].id : 0;
    }
    return 0;
}

std::uint32_t windowProcessId(WindowId window) {
    const auto* found = fake::findWindow(window);
    return found ? found->processId : 0;
}

WindowId rootOwnerWindow(WindowId window) {
    const auto* found = fake::findWindow(window);
    if (!found) return 0;
    // A window without a set owner answers with itself; 0 is left for windows that are not listed.
    return found->rootOwner != 0 ? found->rootOwner : found->id;
}

bool dispatchPendingMessages() {
    record("dispatchPendingMessages");
    auto& fake = instanceGuardFake();
    // The clock moves before the hook runs, so the hook already sees the later time: 50010 on the
    // first dispatch with the default values.
    fake.tickNow += fake.msPerDispatch;
    // Copied first: the callback may replace itself.
    auto during = fake.duringDispatch;
    if (during) during();
    return false;
}

bool windowVisible(WindowId window) {
    const auto& masks = fake::maskFake().windows;
    // Windows of the mask fake are looked up first and answer with their own visibility; the
    // guard's list is consulted only for the others.
    if (const auto mask = masks.find(window); mask != masks.end()) return mask->second.visible;
    const auto* found = fake::findWindow(window);
    return found && found->visible;
}
bool windowMinimised(WindowId window) {
    const auto* found = fake::findWindow(window);
    return found && found->minimised;
}
// This call and the two after it are only logged: the minimised flag and the window order stay as
// they were.
void restoreMinimised(WindowId window) { record("restoreMinimised " + std::to_string(window)); }
void showNotTopmost(WindowId window) { record("showNotTopmost " + std::to_string(window)); }
void raiseToTop(WindowId window) { record("raiseToTop " + std::to_string(window)); }

void endProcess(int exitCode) {
    record("endProcess " + std::to_string(exitCode));
    // Logged before the throw, so the log shows the exit and the code after the call does not run.
    throw fake::ProcessEnded{exitCode};
}

}  // namespace duskpane::platform
