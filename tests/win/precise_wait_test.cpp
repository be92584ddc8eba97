#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "platform/clock.h"
#include "tests/support/message_pump.h"

namespace duskpane {
namespace {

std::vector<UINT> handledMessages;

LRESULT CALLBACK recordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_APP) handledMessages.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND openRecordingWindow() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = recordingWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "DuskpanePreciseWaitProbe";
    RegisterClassExA(&windowClass);
    return CreateWindowExA(0, "DuskpanePreciseWaitProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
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
    PostMessageA(nullptr, WM_QUIT, 0, 0);
    PostMessageA(window, WM_APP + 3, 0, 0);
    QueryPerformanceCounter(&start);
    platform::preciseWait(30);
    EXPECT_GE(millisecondsSince(start), 29.0);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT is still queued";
    EXPECT_TRUE(handledMessages.empty());
    test_support::dispatchQueuedMessages();
    DestroyWindow(window);
}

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
