#include <gtest/gtest.h>

#include <algorithm>

#include "focus/process_name.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {


std::size_t callsNamed(const std::string& prefix) {
    const auto& calls = fake::recordedCalls();
    return std::count_if(calls.begin(), calls.end(),
                         [&prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; });
}

class ProcessName : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
    }
    ProcessNameCache cache;
};

TEST_F(ProcessName, FromTheSnapshotWhereTheProcessCannotBeAsked) {
    fake::topLevelWindowsFake().windows = {{0x100, 4, 0}, {0x200, 8, 0}, {0x300, 99, 0}};
    fake::processesFake().processes = {{0, "[System Process]"}, {4, "explorer.exe"}, {8, "记事本.exe"}, {4, "later.exe"}};
    fake::processesFake().processIdentities[8] = {1234, ""};  // opened, but its path cannot be read
    const struct {
        WindowId window;
        std::string expected;
    } cases[] = {
        {0x100, "explorer.exe"},      // the first entry of its id
        {0x200, "记事本.exe"},
        {0x300, ""},                  // its process is not in the snapshot
        {0x999, "[System Process]"},  // a gone window has process id 0, as the snapshot's first entry
    };
    for (const auto& c : cases) EXPECT_EQ(processNameOf(c.window, cache), c.expected) << c.window;

    fake::processesFake().processes.clear();  // no snapshot could be taken
    EXPECT_EQ(processNameOf(0x100, cache), "");
    EXPECT_EQ(processNameOf(0x200, cache), "记事本.exe") << "kept from the first look";
}

TEST_F(ProcessName, FromTheProcessItselfWithoutASnapshot) {
    fake::topLevelWindowsFake().windows = {{0x100, 4, 0}, {0x200, 8, 0}, {0x300, 12, 0}};
    fake::processesFake().processes = {{4, "wrong.exe"}, {8, "wrong.exe"}, {12, "wrong.exe"}};
    fake::processesFake().processIdentities = {
        {4, {100, "C:\\Windows\\explorer.exe"}},
        // 誠 is 0xD5 0x5C in GBK: its second byte is no folder separator.
        {8, {200, "D:\\工具\\暗幕誠.exe"}},
        {12, {300, "C:\\Program Files\\Editor\\EDITOR.EXE"}},
    };
    EXPECT_EQ(processNameOf(0x100, cache), "explorer.exe");
    EXPECT_EQ(processNameOf(0x200, cache), "暗幕誠.exe");
    EXPECT_EQ(processNameOf(0x300, cache), "EDITOR.EXE") << "the letter case as the system gives it";
    EXPECT_EQ(callsNamed("runningProcesses"), 0u);
}

TEST_F(ProcessName, AKnownProcessIsNotAskedAgainButAReusedIdIs) {
    fake::topLevelWindowsFake().windows = {{0x100, 4, 0}};
    fake::processesFake().processIdentities[4] = {100, "C:\\Tools\\editor.exe"};
    EXPECT_EQ(processNameOf(0x100, cache), "editor.exe");
    EXPECT_EQ(processNameOf(0x100, cache), "editor.exe");
    EXPECT_EQ(callsNamed("processImagePath"), 1u) << "the second look comes from the cache";

    // The editor has ended and a new process was given its id.
    fake::processesFake().processIdentities[4] = {500, "C:\\Tools\\browser.exe"};
    EXPECT_EQ(processNameOf(0x100, cache), "browser.exe");
    EXPECT_EQ(callsNamed("processImagePath"), 2u);
}

TEST(ProcessNameCache, KeepsOneNamePerIdAndDropsTheLeastRecentlyUsed) {
    ProcessNameCache cache;
    cache.remember(4, 100, "editor.exe");
    cache.remember(4, 500, "browser.exe");  // the id reused
    EXPECT_EQ(cache.find(4, 100), nullptr) << "a reused id never answers with the old name";
    ASSERT_NE(cache.find(4, 500), nullptr);
    EXPECT_EQ(*cache.find(4, 500), "browser.exe");

    // Fill it: ids 8, 12, ... up to capacity in all, then look at id 4 again.
    for (std::uint32_t i = 1; i < ProcessNameCache::capacity; ++i) cache.remember(4 + 4 * i, 1, "p.exe");
    ASSERT_NE(cache.find(4, 500), nullptr);
    cache.remember(1000, 1, "new.exe");
    EXPECT_NE(cache.find(4, 500), nullptr) << "looked up last, so it stays";
    EXPECT_EQ(cache.find(8, 1), nullptr) << "the least recently used made room";
    EXPECT_NE(cache.find(1000, 1), nullptr);
}

}  // namespace
}  // namespace duskpane
