#include <gtest/gtest.h>

#include "focus/process_name.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/instance_guard_fake.h"

namespace duskpane {
namespace {

TEST(ProcessName, TheFirstSnapshotEntryOfTheWindowsProcess) {
    fake::resetPlatformFake();
    fake::resetInstanceGuardFake();
    auto& guard = fake::instanceGuardFake();
    guard.windows = {{0x100, 4, 0}, {0x200, 8, 0}, {0x300, 99, 0}};
    guard.processes = {{0, "[System Process]"}, {4, "explorer.exe"}, {8, "记事本.exe"}, {4, "later.exe"}};
    const struct {
        WindowId window;
        std::string expected;
    } cases[] = {
        {0x100, "explorer.exe"},
        {0x200, "记事本.exe"},
        {0x300, ""},                  // its process is not in the snapshot
        {0x999, "[System Process]"},  // a gone window has process id 0, as the snapshot's first entry
    };
    for (const auto& c : cases) EXPECT_EQ(processNameOf(c.window), c.expected) << c.window;

    guard.processes.clear();  // no snapshot could be taken
    EXPECT_EQ(processNameOf(0x100), "");
}

}  // namespace
}  // namespace duskpane
