/*
 * Checks the single-instance guard against faked events, processes, windows, clock and message
 * pump. The guard looks for a named event: if there is none it creates one and returns, otherwise
 * it can warn, look up the running copy by file name, bring a window of that process forward, and
 * then end its own process with code 0. The tests take this path first as a whole, then through
 * its helpers, and at the end from program start. The fakes hold both the answers and the record
 * of calls, so they are filled before the code runs, and the record is cleared between two runs in
 * one test.
 */
#include <gtest/gtest.h>

#include "app/instance_guard.h"
#include "app/process_state.h"
#include "app/startup.h"
#include "tests/unit/fake/clock_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/md5_fake.h"
#include "tests/unit/fake/message_pump_fake.h"
#include "tests/unit/fake/named_event_fake.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::FakeTopWindow;
using fake::namedEventFake;
using fake::ProcessEnded;
using fake::processesFake;
using fake::recordedCalls;
using fake::topLevelWindowsFake;

// Both texts must match what start-up itself passes to the guard, because the last two tests run
// the whole program and look for them in its calls.
const std::string guardName = "Duskpane-晨雾小筑";
const std::string warning = "警告：程序已经在运行！";

// Starts each test with fresh fakes and process state, and lets a test go on after the guard has
// ended the process.
class InstanceGuard : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
    }

    const std::vector<std::string>& calls() const { return recordedCalls(); }
    bool called(const std::string& call) const { return callsInOrder(calls(), {call}); }

    // Runs the guard the way start-up does and returns the exit code, or -1 when it returned.
    int guard(const std::string& name = guardName, bool showWarning = true, const std::string& text = warning,
              unsigned style = 0, bool bringForward = true) {
        // The faked end of the process throws, so nothing after it in the guard runs, just as
        // after a real exit. The exit code expected in these tests is 0, which leaves -1 free to
        // mean that the guard returned.
        try {
            ensureSingleInstance(name, showWarning, text, style, bringForward);
        } catch (const ProcessEnded& ended) {
            return ended.exitCode;
        }
        return -1;
    }
};

TEST_F(InstanceGuard, TheFirstInstanceCreatesTheMarkerAndGoesOn) {
    EXPECT_EQ(guard(), -1);
    EXPECT_TRUE(callsInOrder(calls(), {"namedEventExists " + guardName, "createMarkerEvent " + guardName}))
        << testing::PrintToString(calls());
    EXPECT_FALSE(called("showMessageBox " + warning + " | 友情提醒: | 0x2000"));
    // The process list is read only to find a running copy, so a first start must not ask for it.
    EXPECT_FALSE(called("runningProcesses"));
}

TEST_F(InstanceGuard, ASecondInstanceWarnsRaisesTheFirstAndEndsWithZero) {
    namedEventFake().existingEvents.insert(guardName);
    processesFake().executablePath = "C:\\Tools\\Duskpane.exe";
    // Two entries bear the program's name. The first, 700, is taken, so window 0x40 of process 900
    // stays untouched.
    processesFake().processes = {{4, "System"}, {120, "explorer.exe"}, {700, "Duskpane.exe"}, {900, "Duskpane.exe"}};
    // Each entry gives handle, process, owner, visible and minimised. 0x10 belongs to another
    // process and 0x20 is owned by 0x30, so 0x30 is the one found; it is minimised and must be
    // restored before it is raised.
    topLevelWindowsFake().windows = {{0x10, 120}, {0x20, 700, 0x30}, {0x30, 700, 0, true, true}, {0x40, 900}};

    EXPECT_EQ(guard(), 0);
    EXPECT_TRUE(callsInOrder(calls(), {
                                          "namedEventExists " + guardName,
                                          "showMessageBox " + warning + " | 友情提醒: | 0x2000",
                                          "runningProcesses",
                                          "restoreMinimised " + std::to_string(0x30),
                                          "raiseToTop " + std::to_string(0x30),
                                          "endProcess 0",
                                      }))
        << testing::PrintToString(calls());
    EXPECT_FALSE(called("createMarkerEvent " + guardName));
}

// 誠 ends in the byte of "\": the name looked for is the whole 暗幕誠.exe.
TEST_F(InstanceGuard, ARenamedProgramLooksForTheFirstInstanceByItsWholeFileName) {
    namedEventFake().existingEvents.insert(guardName);
    processesFake().executablePath = "C:\\工具\\暗幕誠.exe";
    // Splitting the path inside 誠 would leave the name ".exe" and find 600, and a fixed program
    // name would find 700. Each has a window of its own, so the raised handle tells which process
    // was found.
    processesFake().processes = {{600, ".exe"}, {700, "Duskpane.exe"}, {800, "暗幕誠.exe"}};
    topLevelWindowsFake().windows = {{0x20, 600}, {0x30, 700}, {0x40, 800}};

    EXPECT_EQ(guard(), 0);
    EXPECT_TRUE(callsInOrder(calls(), {"raiseToTop " + std::to_string(0x40), "endProcess 0"}))
        << testing::PrintToString(calls());
}

TEST_F(InstanceGuard, WarningAndBringingForwardCanEachBeLeftOut) {
    namedEventFake().existingEvents.insert(guardName);
    processesFake().processes = {{700, "Duskpane.exe"}};
    topLevelWindowsFake().windows = {{0x30, 700}};

    EXPECT_EQ(guard(guardName, false, warning, 0, true), 0);
    EXPECT_TRUE(callsInOrder(calls(), {"raiseToTop " + std::to_string(0x30), "endProcess 0"}));
    // A search from position 0 backwards can only match at the start, so this rules out a message
    // box with any text.
    for (const auto& call : calls()) EXPECT_NE(call.rfind("showMessageBox", 0), 0u) << call;

    // The first run listed the processes; left in the record, that call would fail the last check
    // of this test. The existing event stays, so the second run meets a running copy again.
    recordedCalls().clear();
    EXPECT_EQ(guard(guardName, true, warning, 0, false), 0);
    EXPECT_TRUE(callsInOrder(calls(), {"showMessageBox " + warning + " | 友情提醒: | 0x2000", "endProcess 0"}));
    EXPECT_FALSE(called("runningProcesses"));
}

TEST_F(InstanceGuard, NoWarningTextGivesTheDefaultOne) {
    namedEventFake().existingEvents.insert(guardName);
    // An empty text does not silence the warning; only the flag before it does.
    EXPECT_EQ(guard(guardName, true, ""), 0);
    EXPECT_TRUE(called("showMessageBox 对不起,该进程已打开! | 友情提醒: | 0x2000")) << testing::PrintToString(calls());
}

TEST_F(InstanceGuard, NothingIsRaisedWhenNoProcessOrNoWindowIsFound) {
    namedEventFake().existingEvents.insert(guardName);
    processesFake().executablePath = "C:\\Tools\\Duskpane.exe";

    processesFake().processes = {{300, "Renamed.exe"}};  // the running copy's file was given another name
    EXPECT_EQ(guard(), 0);
    // The window search dispatches messages after each window that does not fit, so no dispatch
    // here means that it never began.
    EXPECT_FALSE(called("dispatchPendingMessages")) << "no process, so no window search";

    recordedCalls().clear();
    processesFake().processes = {{700, "Duskpane.exe"}};
    // The process is found but its window is not, so the search runs until its time limit and the
    // guard still has to end the process.
    topLevelWindowsFake().windows = {{0x10, 120}};
    EXPECT_EQ(guard(), 0);
    EXPECT_TRUE(called("dispatchPendingMessages"));
    for (const auto& call : calls()) {
        EXPECT_NE(call.rfind("raiseToTop", 0), 0u) << call;
        EXPECT_NE(call.rfind("showNotTopmost", 0), 0u) << call;
    }
    EXPECT_EQ(calls().back(), "endProcess 0");
}

TEST_F(InstanceGuard, AnEmptyNameBecomesTheDigestOfTheFixedText) {
    fake::md5Fake().digest = std::string("\x91\x7b\x41\xc1\xb5\xac\xe2\x20\xc8\xb4\xdc\xac\xd5\x85\x77\x27", 16);
    EXPECT_EQ(guard(""), -1);
    // Stops the test here on a wrong count, since the next line reads the first element.
    ASSERT_EQ(fake::md5Fake().digestInputs.size(), 1u);
    EXPECT_EQ(fake::md5Fake().digestInputs[0], "你懒得输入，我就写死，略略") << "GBK bytes, no terminating zero";
    // The 16 raw bytes become 32 lower-case hex digits: 0x91 0x7b gives "917b".
    EXPECT_TRUE(called("createMarkerEvent 917b41c1b5ace220c8b4dcacd5857727")) << testing::PrintToString(calls());

    // Without a digest the name is empty: the event is unnamed and guards nothing.
    recordedCalls().clear();
    fake::md5Fake().digest.clear();
    EXPECT_EQ(guard(""), -1);
    EXPECT_TRUE(callsInOrder(calls(), {"namedEventExists ", "createMarkerEvent "}));
}

// The task-modal bit is set, not added: 0x30 becomes 0x2030, while 0x2000 plus 0x2000 would give
// 0x4000. With 0x1000 present the style is left as it is.
TEST(WarningBoxFlags, TaskModalUnlessSystemModal) {
    const struct {
        unsigned style;
        unsigned flags;
    } cases[] = {
        {0x0, 0x2000},     // the program's own call: an OK box, task-modal
        {0x30, 0x2030},    // an icon is kept
        {0x1000, 0x1000},  // system-modal wins
        {0x1030, 0x1030},
        {0x2000, 0x2000},  // already task-modal: stays so, does not become MB_HELP
    };
    for (const auto& c : cases) EXPECT_EQ(warningBoxFlags(c.style), c.flags) << std::hex << c.style;
}

TEST_F(InstanceGuard, ProcessNamesAreComparedWithAsciiLettersFolded) {
    processesFake().processes = {
        {4, "System"},
        {11, "Duskpane.exe"},
        {12, "duskpane.exe"},
        {20, "丄.exe"},   // 0x81 0x41: a trail byte that looks like 'A'
        {30, "晨雾.EXE"},
    };
    // An id of 0 stands for no process found. The whole name has to match: a missing extension or
    // a trailing space is enough to fail.
    const struct {
        const char* name;
        std::uint32_t processId;
    } cases[] = {
        {"Duskpane.exe", 11},   // the first equal entry wins
        {"DUSKPANE.EXE", 11},
        {"dUsKpAnE.ExE", 11},
        {"丄.EXE", 20},
        {"\x81\x61.exe", 0},    // 乤: the same bytes as 丄 with its trail byte lowered
        {"晨雾.exe", 30},
        {"Duskpane", 0},
        {"Duskpane.exe ", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(findProcessByExeName(c.name), c.processId) << c.name;

    processesFake().processes.clear();  // the snapshot could not be taken
    EXPECT_EQ(findProcessByExeName("Duskpane.exe"), 0u);
}

TEST_F(InstanceGuard, TheOwnProcessIsNotSkippedWhenItComesFirst) {
    // The order of the list alone decides: 800 stands first and is returned, although 700 is the
    // lower id.
    processesFake().processes = {{800, "Duskpane.exe"}, {700, "Duskpane.exe"}};
    EXPECT_EQ(findProcessByExeName("Duskpane.exe"), 800u);
}

TEST_F(InstanceGuard, TheWindowSearchTakesTheFirstOwnRootInZOrderHiddenOrNot) {
    // The first three entries are passed over, each followed by one dispatch, and 0x40 ends the
    // search without another. The visible 0x50 comes too late to be chosen.
    topLevelWindowsFake().windows = {
        {0x10, 120},                        // another process
        {0x20, 700, 0x40},                  // owned by a window of the process: not a root
        {0x30, 700, 0x10},                  // owned across processes: not a root either
        {0x40, 700, 0, /*visible=*/false},  // hidden, but its own root
        {0x50, 700},
    };
    EXPECT_EQ(findTopWindowOfProcess(700, 100), 0x40u);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "dispatchPendingMessages"), 3)
        << "messages are dispatched after each window that is not the one";
}

TEST_F(InstanceGuard, TheWindowSearchDispatchesMessagesAndGivesUpAtTheLimit) {
    topLevelWindowsFake().windows = {{0x10, 120}, {0x20, 130}};
    // The clock moves 7 ms with each dispatch. After 14 of them 98 ms have passed and one more try
    // is allowed; the fifteenth makes it 105, which ends the search.
    fake::messagePumpFake().msPerDispatch = 7;
    const std::uint32_t start = fake::clockFake().tickNow;
    EXPECT_EQ(findTopWindowOfProcess(700, 100), 0u);
    EXPECT_GE(fake::clockFake().tickNow - start, 100u);
    EXPECT_LT(fake::clockFake().tickNow - start, 100u + 7u) << "no try after the limit";
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "dispatchPendingMessages"), 15);
}

TEST_F(InstanceGuard, TheWindowSearchSurvivesTheTickCountWrapping) {
    // The count wraps after 16 ms, during the second dispatch. Elapsed time must be an unsigned
    // difference from the start: an end time computed in advance would be 0x54, which the starting
    // count already exceeds.
    fake::clockFake().tickNow = 0xFFFFFFF0u;
    fake::messagePumpFake().msPerDispatch = 10;
    EXPECT_EQ(findTopWindowOfProcess(700, 100), 0u);
    EXPECT_EQ(fake::clockFake().tickNow, 0xFFFFFFF0u + 100u) << "ten tries across the wrap, then the limit";
}

TEST_F(InstanceGuard, TheWindowSearchStartsAgainFromTheTopAfterTheLastWindow) {
    topLevelWindowsFake().windows = {{0x10, 120}, {0x20, 130}};
    int dispatches = 0;
    // A window of the process appears at the top while messages are being dispatched.
    fake::messagePumpFake().duringDispatch = [&] {
        auto& windows = topLevelWindowsFake().windows;
        // The second dispatch follows the miss on 0x20, the last window. The new one is put above
        // both, so only a walk that begins again at the top can meet it.
        if (++dispatches == 2) windows.insert(windows.begin(), FakeTopWindow{0x70, 700});
    };
    EXPECT_EQ(findTopWindowOfProcess(700, 100), 0x70u);
}

// Showing and restoring happen only where needed, and raising comes last in each case. Handles are
// recorded in decimal, hence 48 for the 0x30 used elsewhere.
TEST_F(InstanceGuard, BringingForwardShowsRestoresAndRaises) {
    const struct {
        bool visible;
        bool minimised;
        std::vector<std::string> expected;
    } cases[] = {
        {true, false, {"raiseToTop 48"}},
        {false, false, {"showNotTopmost 48", "raiseToTop 48"}},
        {true, true, {"restoreMinimised 48", "raiseToTop 48"}},
        {false, true, {"showNotTopmost 48", "restoreMinimised 48", "raiseToTop 48"}},
    };
    for (const auto& c : cases) {
        // The record is compared as a whole, so the calls of the row before have to go.
        recordedCalls().clear();
        topLevelWindowsFake().windows = {{48, 700, 0, c.visible, c.minimised}};
        bringWindowForward(48);
        EXPECT_EQ(calls(), c.expected) << "visible " << c.visible << ", minimised " << c.minimised;
    }
}

// The order matters: if the window opened before the marker existed, another copy started in
// between would find no event and go on as well.
TEST_F(InstanceGuard, TheFirstStartMarksItselfBeforeTheHostWindowOpens) {
    runProgram();
    EXPECT_TRUE(callsInOrder(calls(), {"registerLoadDialogClass", "namedEventExists " + guardName,
                                       "createMarkerEvent " + guardName, "openHostWindow Duskpane",
                                       "runMessageLoop"}))
        << testing::PrintToString(calls());
}

TEST_F(InstanceGuard, ASecondStartEndsBeforeAnyWindowOrSettingsFile) {
    namedEventFake().existingEvents.insert(guardName);
    processesFake().processes = {{700, "Duskpane.exe"}};
    topLevelWindowsFake().windows = {{0x30, 700}};
    // Stays -1 if the program returns instead of being ended by the guard, so the check for 0 also
    // proves that it was ended.
    int exitCode = -1;
    try {
        runProgram();
    } catch (const ProcessEnded& ended) {
        exitCode = ended.exitCode;
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(callsInOrder(calls(), {"atNormalExit", "registerLoadDialogClass", "namedEventExists " + guardName,
                                       "showMessageBox " + warning + " | 友情提醒: | 0x2000", "endProcess 0"}))
        << "the clean-up is registered before the guard ends the process: " << testing::PrintToString(calls());
    for (const auto& call : calls()) {
        // Only the start of each call is compared, so these are ruled out whatever their
        // arguments. The marker is among them because the second copy must leave the existing one
        // alone.
        for (const char* later : {"openHostWindow", "pathExists", "writeWholeFile", "readProfileString",
                                  "hookWinEvents", "createMarkerEvent"}) {
            EXPECT_NE(call.rfind(later, 0), 0u) << call;
        }
    }
}

}  // namespace
}  // namespace duskpane
