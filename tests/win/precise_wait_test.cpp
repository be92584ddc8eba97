/*
 * Tests that platform::preciseWait lasts long enough, handles window messages meanwhile and leaves
 * a queued WM_QUIT to its caller. A message-only window records the application messages it
 * receives in a global list, which the tests clear before each check that reads it. A further test
 * calls the wait inside a dialog procedure that has just ended its dialog, while a second thread
 * posts to the recording window.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "platform/clock.h"
#include "tests/support/message_pump.h"

namespace duskpane {
namespace {

std::vector<UINT> handledMessages;

LRESULT CALLBACK recordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages below WM_APP, such as those sent while a window is created or destroyed, would
    // upset the exact comparisons of the list.
    if (message >= WM_APP) handledMessages.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND openRecordingWindow() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = recordingWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "DuskpanePreciseWaitProbe";
    // The class outlives the window, so a second call fails to register it again; the result is
    // ignored and the window is created from the class already there.
    RegisterClassExA(&windowClass);
    return CreateWindowExA(0, "DuskpanePreciseWaitProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // With a frequency of 10,000,000 per second, a difference of 600,000 ticks gives 60.0 ms.
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

TEST(PreciseWait, WaitsAtLeastTheTimeWhileHandlingMessagesAndLeavesQuitQueued) {
    HWND window = openRecordingWindow();
    ASSERT_NE(window, nullptr);
    handledMessages.clear();
    PostMessageA(window, WM_APP + 1, 0, 0);
    PostMessageA(window, WM_APP + 2, 0, 0);

    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    EXPECT_TRUE(platform::preciseWait(60));
    const double waited = millisecondsSince(start);
    EXPECT_GE(waited, 59.0) << "timer resolution aside, never shorter";
    EXPECT_LT(waited, 1000.0);
    EXPECT_EQ(handledMessages, (std::vector<UINT>{WM_APP + 1, WM_APP + 2})) << "handled during the wait, in order";

    // WM_QUIT belongs to the message loop that called us: it stays queued,
    // and what was posted after it waits for that loop too.
    handledMessages.clear();
    // Posted as an ordinary message, WM_QUIT keeps its place ahead of WM_APP + 3. PostQuitMessage
    // would set a flag instead, reported only once no posted messages are left.
    PostMessageA(nullptr, WM_QUIT, 0, 0);
    PostMessageA(window, WM_APP + 3, 0, 0);
    QueryPerformanceCounter(&start);
    platform::preciseWait(30);
    EXPECT_GE(millisecondsSince(start), 29.0);
    MSG message;
    // Removing WM_QUIT here also keeps it from ending a later message loop on this thread.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT is still queued";
    EXPECT_TRUE(handledMessages.empty());
    test_support::dispatchQueuedMessages();
    DestroyWindow(window);
}

// A message box closed from another process, with a foreground change handled
// in the same call to GetMessage: the dialog ends inside a sent message, and a
// restack's pause runs before the dialog's loop looks again. What another
// thread posts once the box is gone belongs to the loop outside the box.
HWND endingProbe = nullptr;

DWORD WINAPI endDialogFromAnotherThread(void* dialog) {
    // SendMessageA returns only when the dialog procedure has finished with WM_APP, its 20 ms wait
    // included, so the post below always follows EndDialog.
    SendMessageA(static_cast<HWND>(dialog), WM_APP, 0, 0);
    PostMessageA(endingProbe, WM_APP + 4, 0, 0);
    return 0;
}

INT_PTR CALLBACK endingDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // Closing the handle doesn't stop the thread.
        CloseHandle(CreateThread(nullptr, 0, endDialogFromAnotherThread, dialog, 0, nullptr));
        return TRUE;
    case WM_APP:
        // EndDialog only marks the dialog as ended and stores the result 7; the window still
        // exists during the wait that follows.
        EndDialog(dialog, 7);
        platform::preciseWait(20);
        return TRUE;
    default:
        return FALSE;
    }
}

TEST(PreciseWait, ADialogEndedInsideTheWaitLeavesTheNextMessageToTheLoopOutside) {
    endingProbe = openRecordingWindow();
    ASSERT_NE(endingProbe, nullptr);
    handledMessages.clear();
    // A dialog template needs these three words after its header: zeros mean no menu, the standard
    // dialog class and an empty title. The template must start on a DWORD boundary.
    struct alignas(4) {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } empty{};
    empty.header.style = WS_POPUP;
    empty.header.cx = 80;
    empty.header.cy = 40;

    const INT_PTR result =
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &empty.header, nullptr, endingDialogProc, 0);
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(test_support::pumpUntil([] { return !handledMessages.empty(); }, 2000))
        << "the message posted after the dialog ended was never handled";
    EXPECT_EQ(handledMessages, (std::vector<UINT>{WM_APP + 4}));
    DestroyWindow(endingProbe);
}

// Taken as an unsigned 32-bit count, -50 would be 4,294,967,246 ms, a wait of almost 50 days. The
// 50 ms limit leaves room for scheduling delays.
TEST(PreciseWait, ZeroAndNegativeTimesReturnAtOnce) {
    for (int milliseconds : {0, -50}) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        EXPECT_TRUE(platform::preciseWait(milliseconds));
        EXPECT_LT(millisecondsSince(start), 50.0) << milliseconds;
    }
}

}  // namespace
}  // namespace duskpane
