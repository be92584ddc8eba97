/*
 * Runs the single-instance helpers against the real system: MD5 digests, named marker events, the
 * process list, and the search for and raising of windows. The expected values come from known
 * digests, this process's own id and path, and windows the tests make themselves. Window tests go
 * through one struct that creates windows on the test's thread and destroys them when the test
 * ends. Its window procedure counts one private message in a global, which shows whether a search
 * that waits still dispatches messages.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/instance_guard.h"
#include "app/md5_hex.h"
#include "platform/code_page.h"
#include "platform/named_event.h"
#include "platform/processes.h"
#include "tests/support/message_pump.h"
#include "tests/support/window_stack.h"
#include "text/gbk_text.h"

namespace duskpane {
namespace {

TEST(Md5HexOnWine, GivesTheStandardDigestThroughCryptoApi) {
    const struct {
        std::string bytes;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"你懒得输入，我就写死，略略", "917b41c1b5ace220c8b4dcacd5857727"},  // GBK bytes
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},   // a zero byte is data too
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    // The length labels a failure instead of the bytes, since one case is a million characters
    // long and another holds a zero byte.
    for (const auto& c : cases) EXPECT_EQ(md5Hex(c.bytes, false, false), c.hex) << c.bytes.size() << " bytes";
    EXPECT_EQ(md5Hex("abc", true, false), "900150983CD24FB0D6963F7D28E17F72");
    // The second flag gives upper case, the third the short form: the middle 16 of the 32 digits.
    // For "abc" the leading 90015098 and the trailing 28e17f72 drop away.
    EXPECT_EQ(md5Hex("abc", false, true), "3cd24fb0d6963f7d");
    EXPECT_EQ(md5Hex("abc", true, true), "3CD24FB0D6963F7D");
}

TEST(NamedEventOnWine, AMarkerWithAGbkNameIsFoundByName) {
    // The process id keeps the name apart from that of another test run going on at the same time,
    // which would make the first check fail.
    const std::string name = "Duskpane-测试-" + std::to_string(GetCurrentProcessId());
    EXPECT_FALSE(platform::namedEventExists(name));
    platform::createMarkerEvent(name);
    EXPECT_TRUE(platform::namedEventExists(name));
    EXPECT_FALSE(platform::namedEventExists(name + "x"));
    // The marker is an event, never signalled.
    HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, name.c_str());
    ASSERT_NE(event, nullptr);
    // A zero timeout only asks for the state: an event that was signalled would give WAIT_OBJECT_0
    // here.
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(event);
}

TEST(ProcessSearchOnWine, FindsThisProcessByItsExeFileNameInAnyLetterCase) {
    const std::string ownName = fileNameOf(platform::executablePath(), platform::ansiLeadBytes());
    ASSERT_FALSE(ownName.empty());
    bool listed = false;
    for (const auto& process : platform::runningProcesses()) {
        if (process.processId == GetCurrentProcessId()) {
            listed = true;
            EXPECT_EQ(process.exeFileName, ownName) << "the snapshot names a process by its file name";
        }
    }
    EXPECT_TRUE(listed);

    std::string upper = ownName;
    // Only a to z change, by the fixed ASCII distance of 32: 'a' (97) becomes 'A' (65).
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    EXPECT_EQ(findProcessByExeName(upper), GetCurrentProcessId());
    // The made-up name ends in the real one, so a search that compared only the end of the name
    // would wrongly find this process.
    EXPECT_EQ(findProcessByExeName("no-such-program-" + ownName), 0u);
}

constexpr UINT countedMessage = WM_APP + 7;
int countedMessages = 0;

LRESULT CALLBACK countingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == countedMessage) ++countedMessages;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Top-level windows of a class of the test's own, destroyed at the end.
struct TestWindows {
    TestWindows() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = countingWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = className;
        // The class stays registered after the struct is gone. When a later test in the same
        // process registers it again the call fails, and the windows use the class already there.
        RegisterClassA(&windowClass);
    }
    ~TestWindows() {
        // Destroying an owner also destroys the windows it owns, so the list must run from the
        // newest window to the oldest or a handle would be dead before its turn.
        for (HWND window : made) DestroyWindow(window);
    }

    HWND make(DWORD style, HWND owner = nullptr) {
        HWND window = CreateWindowExA(0, className, "guard test", style, 200, 200, 300, 200, owner, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        made.insert(made.begin(), window);  // owned windows go first when destroying
        // The creation messages are handled here, not inside a search whose time they would use up.
        test_support::dispatchQueuedMessages();
        return window;
    }

    static constexpr const char* className = "DuskpaneGuardTestWindow";
    std::vector<HWND> made;
};

TEST(WindowSearchOnWine, FindsTheProcessesRootWindowNotTheOwnedOneAboveIt) {
    TestWindows windows;
    HWND root = windows.make(WS_OVERLAPPEDWINDOW);  // hidden: hidden windows count
    HWND owned = windows.make(WS_POPUP | WS_VISIBLE, root);
    ASSERT_TRUE(root && owned);
    // The owned window must really lie on top, or a search that simply took the first window from
    // above would pass as well.
    ASSERT_TRUE(test_support::isAbove(owned, root));
    EXPECT_EQ(findTopWindowOfProcess(GetCurrentProcessId(), 100), reinterpret_cast<WindowId>(root));
}

TEST(WindowSearchOnWine, GivesUpAfterTheLimitAndDispatchesMessagesMeanwhile) {
    TestWindows windows;
    HWND window = windows.make(WS_OVERLAPPEDWINDOW);
    // The counter is shared by all windows of the class, so it starts from zero here. The message
    // posted next stays queued until something dispatches it, and within this test only the search
    // can.
    countedMessages = 0;
    PostMessageA(window, countedMessage, 0, 0);
    const DWORD start = GetTickCount();
    // Process ids are multiples of four: no window belongs to this one.
    EXPECT_EQ(findTopWindowOfProcess(0xFFFFFFF1u, 100), 0u);
    EXPECT_GE(GetTickCount() - start, 100u);
    EXPECT_EQ(countedMessages, 1) << "the posted message was dispatched during the search";
}

TEST(WindowRaiseOnWine, AHiddenOrMinimisedWindowIsShownRestoredAndRaised) {
    TestWindows windows;
    HWND hidden = windows.make(WS_OVERLAPPEDWINDOW);
    HWND minimised = windows.make(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE);
    // Made last and visible, so it starts above the other two and each raise has something to
    // overtake.
    HWND cover = windows.make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(hidden && minimised && cover);
    ASSERT_TRUE(IsIconic(minimised));

    bringWindowForward(reinterpret_cast<WindowId>(hidden));
    EXPECT_TRUE(IsWindowVisible(hidden));
    // The window must come forward without staying topmost, which would keep it above every
    // ordinary window afterwards.
    EXPECT_FALSE(GetWindowLongA(hidden, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(test_support::isAbove(hidden, cover));

    bringWindowForward(reinterpret_cast<WindowId>(minimised));
    EXPECT_FALSE(IsIconic(minimised));
    EXPECT_TRUE(IsWindowVisible(minimised));
    EXPECT_TRUE(test_support::isAbove(minimised, hidden));
    EXPECT_TRUE(test_support::isAbove(minimised, cover));
}

}  // namespace
}  // namespace duskpane
