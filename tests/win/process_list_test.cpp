#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "platform/code_page.h"
#include "platform/processes.h"
#include "tests/support/target_app_client.h"
#include "text/gbk_text.h"

namespace duskpane {
namespace {

using test_support::TargetApp;

// The exclusion rules compare names byte for byte, so the name read from the
// process itself must be the snapshot's name exactly: for every process the
// query can read, the system's own among them, and for one whose name holds
// a GBK character ending in the byte 0x5C (誠).
TEST(ProcessList, TheProcessItselfAndTheSnapshotNameTheSameFile) {
    TargetApp plain, renamed;
    ASSERT_TRUE(plain.start()) << "waited 15 s for the helper";
    ASSERT_TRUE(renamed.start("暗幕誠.exe")) << "waited 15 s for the helper copied as 暗幕誠.exe";

    const auto snapshot = platform::runningProcesses();
    ASSERT_FALSE(snapshot.empty());
    std::map<DWORD, std::string> queried;
    for (const auto& process : snapshot) {
        const std::string path = platform::processImagePath(process.processId);
        if (path.empty()) continue;
        queried[process.processId] = fileNameOf(path, platform::ansiLeadBytes());
        EXPECT_EQ(fileNameOf(path, platform::ansiLeadBytes()), process.exeFileName) << "process " << process.processId << ": " << path;
    }
    EXPECT_EQ(queried[GetCurrentProcessId()], "duskpane_win_tests.exe");
    EXPECT_EQ(queried[plain.processId()], "duskpane_target.exe");
    EXPECT_EQ(queried[renamed.processId()], "暗幕誠.exe");
    EXPECT_GT(queried.size(), 3u) << "only our own processes could be asked";
}

TEST(ProcessList, CreationTimesTellProcessesApart) {
    const std::uint64_t ours = platform::processCreationTime(GetCurrentProcessId());
    EXPECT_NE(ours, 0u);
    TargetApp helper;
    ASSERT_TRUE(helper.start()) << "waited 15 s for the helper";
    EXPECT_GT(platform::processCreationTime(helper.processId()), ours) << "started after us";
    EXPECT_EQ(platform::processCreationTime(0), 0u) << "no process to open";
    EXPECT_EQ(platform::processImagePath(0), "");
}

}  // namespace
}  // namespace duskpane
