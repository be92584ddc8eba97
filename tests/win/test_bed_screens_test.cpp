#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/screen.h"
#include "tests/support/target_app_client.h"

namespace duskpane {
namespace {

using platform::Monitor;
using test_support::TargetApp;
using test_support::TargetWindowLayout;

// The primary first.
std::vector<Monitor> monitorsPrimaryFirst() {
    std::vector<Monitor> list = platform::monitors();
    std::stable_partition(list.begin(), list.end(), [](const Monitor& m) { return m.primary; });
    return list;
}

// The tests of several screens need the test bed to show them to Wine as a
// user's desk would: side by side, not stacked at the origin as Xvfb's are.
TEST(TestBedScreens, OneScreenIsOnePrimaryMonitor) {
    const std::vector<Monitor> list = monitorsPrimaryFirst();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (Monitor{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true}));
}

TEST(TestBedOnTwoScreens, TheSecondLiesRightOfThePrimary) {
    const std::vector<Monitor> list = monitorsPrimaryFirst();
    ASSERT_EQ(list.size(), 2u) << "Wine saw " << GetSystemMetrics(SM_CMONITORS) << " monitors";
    EXPECT_EQ(list[0], (Monitor{{0, 0, 1280, 800}, true}));
    EXPECT_EQ(list[1], (Monitor{{1280, 0, 1024, 768}, false}));

    // A window belongs to the screen that holds the larger share of it.
    TargetApp app;
    ASSERT_TRUE(app.start()) << "waited 15 s for the helper";
    TargetWindowLayout layout;
    layout.kind = TargetWindowLayout::Kind::Popup;
    layout.className = "DuskpaneMonitorProbe";
    layout.left = 1200;
    layout.top = 100;
    layout.width = 200;
    layout.height = 100;
    HWND straddling = app.open(layout);
    ASSERT_NE(straddling, nullptr);
    EXPECT_EQ(platform::monitorOfWindow(reinterpret_cast<WindowId>(straddling)), list[1].rect);
    layout.left = 1150;
    HWND mostlyPrimary = app.open(layout);
    ASSERT_NE(mostlyPrimary, nullptr);
    EXPECT_EQ(platform::monitorOfWindow(reinterpret_cast<WindowId>(mostlyPrimary)), list[0].rect);
}

}  // namespace
}  // namespace duskpane
