#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

namespace duskpane {
namespace {

struct Monitor {
    RECT rect;
    bool primary;
};

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoA(monitor, &info)) {
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back({info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

// The primary first.
std::vector<Monitor> monitors() {
    std::vector<Monitor> list;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&list));
    std::stable_partition(list.begin(), list.end(), [](const Monitor& m) { return m.primary; });
    return list;
}

void expectMonitor(const Monitor& m, LONG left, LONG top, LONG right, LONG bottom, bool primary) {
    EXPECT_EQ(m.rect.left, left);
    EXPECT_EQ(m.rect.top, top);
    EXPECT_EQ(m.rect.right, right);
    EXPECT_EQ(m.rect.bottom, bottom);
    EXPECT_EQ(m.primary, primary);
}

// The tests of several screens need the test bed to show them to Wine as a
// user's desk would: side by side, not stacked at the origin as Xvfb's are.
TEST(TestBedScreens, OneScreenIsOnePrimaryMonitor) {
    const std::vector<Monitor> list = monitors();
    ASSERT_EQ(list.size(), 1u);
    expectMonitor(list[0], 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), true);
}

TEST(TestBedOnTwoScreens, TheSecondLiesRightOfThePrimary) {
    const std::vector<Monitor> list = monitors();
    ASSERT_EQ(list.size(), 2u) << "Wine saw " << GetSystemMetrics(SM_CMONITORS) << " monitors";
    expectMonitor(list[0], 0, 0, 1280, 800, true);
    expectMonitor(list[1], 1280, 0, 2304, 768, false);
}

}  // namespace
}  // namespace duskpane
