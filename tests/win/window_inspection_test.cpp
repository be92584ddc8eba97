/*
 * Checks the queries about windows (process name, class, title, root owner, and search by class
 * and title) against windows that belong to a helper process, so every answer has to come from
 * across a process boundary. Each test starts its own helper, opens windows described by layout(),
 * and passes their handles through idOf() to the code under test. Closed windows and the id 0 are
 * asked about as well, and the expected answer is then an empty string or 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "focus/process_name.h"
#include "platform/screen.h"
#include "platform/top_level_windows.h"
#include "tests/support/target_app_client.h"

namespace duskpane {
namespace {

using test_support::TargetApp;
using test_support::TargetWindowLayout;

WindowId idOf(HWND window) { return reinterpret_cast<WindowId>(window); }

TargetWindowLayout layout(const std::string& className, const std::string& title, HWND owner = nullptr) {
    TargetWindowLayout window;
    window.kind = TargetWindowLayout::Kind::Popup;
    window.className = className;
    window.title = title;
    window.owner = owner;
    window.left = 200;
    window.top = 200;
    return window;
}

TEST(WindowInspection, NamesClassesAndTitlesOfAnotherProcessesWindows) {
    TargetApp app;
    ASSERT_TRUE(app.start("桌面工具.exe")) << "waited 15 s for the helper copied as 桌面工具.exe";
    // The lengths lie on both sides of the class name limit: 50 bytes hold 49 characters and the
    // terminator, so 60 C's come back as 49 while 49 D's come back whole. The 300 t's show that a
    // title is not cut at that length.
    const std::string sixty(60, 'C');
    const std::string fortyNine(49, 'D');
    const std::string longTitle(300, 't');
    HWND organizer = app.open(layout("TXMiniSkin", "桌面整理"));
    HWND longClass = app.open(layout(sixty, ""));
    HWND exactClass = app.open(layout(fortyNine, longTitle));
    ASSERT_TRUE(organizer && longClass && exactClass) << "the helper could not open its windows";

    ProcessNameCache processNames;
    EXPECT_EQ(processNameOf(idOf(organizer), processNames), "桌面工具.exe");
    EXPECT_EQ(platform::windowClassOf(idOf(organizer)), "TXMiniSkin");
    EXPECT_EQ(platform::windowTitleOf(idOf(organizer)), "桌面整理");
    EXPECT_EQ(platform::windowClassOf(idOf(longClass)), sixty.substr(0, 49)) << "a 50-byte buffer";
    EXPECT_EQ(platform::windowTitleOf(idOf(longClass)), "");
    EXPECT_EQ(platform::windowClassOf(idOf(exactClass)), fortyNine);
    EXPECT_EQ(platform::windowTitleOf(idOf(exactClass)), longTitle);

    app.close(organizer);
    EXPECT_EQ(platform::windowClassOf(idOf(organizer)), "") << "a gone window";
    EXPECT_EQ(platform::windowTitleOf(idOf(organizer)), "");
    EXPECT_EQ(processNameOf(0, processNames), "") << "no window, no process of its own";
}

// The owners form a chain, nested to dialog to main, so the root is two steps from nested, one
// from dialog and none from main. Returning just the direct owner would give dialog for nested and
// fail. Topmost here means the end of that chain, not the always-on-top style.
TEST(WindowInspection, TheRootOfAnOwnedWindowIsItsTopmostOwner) {
    TargetApp app;
    ASSERT_TRUE(app.start()) << "waited 15 s for the helper";
    HWND main = app.open(layout("DuskpaneMain", "main"));
    HWND dialog = app.open(layout("DuskpaneDialog", "dialog", main));
    HWND nested = app.open(layout("DuskpaneDialog", "nested", dialog));
    ASSERT_TRUE(main && dialog && nested);
    EXPECT_EQ(platform::rootOwnerWindow(idOf(nested)), idOf(main));
    EXPECT_EQ(platform::rootOwnerWindow(idOf(dialog)), idOf(main));
    EXPECT_EQ(platform::rootOwnerWindow(idOf(main)), idOf(main));
    app.close(nested);
    EXPECT_EQ(platform::rootOwnerWindow(idOf(nested)), 0u) << "a gone window has no root";
}

TEST(WindowSearch, AnEmptyTitleFindsOnlyAWindowWithoutTitle) {
    TargetApp app;
    ASSERT_TRUE(app.start()) << "waited 15 s for the helper";
    HWND titled = app.open(layout("DuskpaneSearchProbe", "Probe"));
    ASSERT_NE(titled, nullptr);
    // Has to run while the titled window is the only one of its class: if an empty title matched
    // any title, as a null one does in FindWindow, this would return that window instead of 0.
    EXPECT_EQ(platform::findWindow("DuskpaneSearchProbe", ""), 0u);
    EXPECT_EQ(platform::findWindow("DuskpaneSearchProbe", "Probe"), idOf(titled));
    HWND untitled = app.open(layout("DuskpaneSearchProbe", ""));
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(platform::findWindow("DuskpaneSearchProbe", ""), idOf(untitled));
    EXPECT_EQ(platform::findWindow("DuskpaneNoSuchClass", ""), 0u);
    // Taskbars on further screens are told apart by place, not title: every window of the class, titled or not.
    std::vector<WindowId> all = platform::findWindowsOfClass("DuskpaneSearchProbe");
    // Sorting both lists makes the comparison one of which windows are found, whatever order the
    // search returns them in.
    std::sort(all.begin(), all.end());
    std::vector<WindowId> expected{idOf(titled), idOf(untitled)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    EXPECT_TRUE(platform::findWindowsOfClass("DuskpaneNoSuchClass").empty());
}

}  // namespace
}  // namespace duskpane
