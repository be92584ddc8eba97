/*
 * Checks what the hooks installed through platform::hookWinEvents deliver, and to which callback,
 * using a real window in a helper process. Each test opens that window, installs its hooks, has
 * the helper raise events, and pumps messages until the callbacks have filled the vectors at
 * namespace scope. The callbacks are plain functions that capture nothing, so those vectors and
 * the counter carry the results back to the test, and each test empties its vectors before it
 * hooks. To show that something did not arrive, a test first waits for events that must come, then
 * pumps a little longer for late ones.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "focus/foreground_handler.h"
#include "platform/win_event_hook.h"
#include "tests/support/message_pump.h"
#include "tests/support/target_app_client.h"

namespace duskpane {
namespace {

using test_support::pumpMessagesFor;
using test_support::pumpUntil;
using test_support::TargetApp;
using test_support::TargetWindowLayout;

std::vector<platform::WinEventRecord> received;
void receive(const platform::WinEventRecord& record) { received.push_back(record); }

// A hook of the test's own over the name changes alone: proof that they were
// raised and carried across processes at all.
HWND nameChangeWindow = nullptr;
long nameChangesSeen = 0;
// The hook behind this is bound to no process or thread, so name changes from the whole desktop
// arrive here. Counting just nameChangeWindow keeps other windows from making up the expected
// number.
void CALLBACK countNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
    if (window == nameChangeWindow) ++nameChangesSeen;
}

TEST(WinEventHook, TheProgramsHooksCarryForegroundChangesAndNoOtherEvent) {
    TargetApp app;
    ASSERT_TRUE(app.start()) << "waited 15 s for the helper";
    TargetWindowLayout layout;
    layout.left = 100;
    layout.top = 100;
    HWND window = app.open(layout);
    ASSERT_TRUE(window) << "the helper could not open its window";
    nameChangeWindow = window;

    received.clear();
    // The foreground change and, in a hook of its own, a window uncloaked:
    // Wine cloaks no window, so that hook must carry nothing at all here.
    const std::vector<std::uint32_t> events = handledEventsFor(0);
    ASSERT_EQ(events, (std::vector<std::uint32_t>{platform::eventSystemForeground, platform::eventObjectUncloaked}));
    std::vector<HookId> hooks;
    for (const std::uint32_t event : events) {
        // Passing one event as both ends of the range keeps its neighbours out. A single hook from
        // foreground (0x0003) to uncloaked (0x8018) would also take in EVENT_OBJECT_NAMECHANGE
        // (0x800C), the very event raised below.
        hooks.push_back(platform::hookWinEvents(event, event, receive));
        ASSERT_NE(hooks.back(), 0u);
    }
    HWINEVENTHOOK control = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                            countNameChange, 0, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(control);

    constexpr long raised = 500;
    app.raiseEvents(window, raised);
    app.bringForward(window);
    const auto foregroundOfWindow = [&] {
        for (const auto& record : received) {
            if (record.window == reinterpret_cast<WindowId>(window)) return true;
        }
        return false;
    };
    // Both conditions are needed: the count shows that name changes did cross from the helper, and
    // the foreground record shows that the program's own hook works. Without them, an empty vector
    // would pass the loop below and prove nothing.
    EXPECT_TRUE(pumpUntil([&] { return nameChangesSeen >= raised && foregroundOfWindow(); }, 5000))
        << "waited 5 s for " << raised << " name changes (" << nameChangesSeen
        << " seen by the test's own hook) and the window's foreground change";
    // Gives an unwanted event still on its way the time to arrive before the records are judged.
    pumpMessagesFor(200);

    for (const auto& record : received) {
        EXPECT_EQ(record.event, platform::eventSystemForeground) << "window " << record.window;
    }
    for (const HookId hook : hooks) platform::unhookWinEvent(hook);
    UnhookWinEvent(control);
}

std::vector<platform::WinEventRecord> receivedByFirst;
std::vector<platform::WinEventRecord> receivedBySecond;
void receiveFirst(const platform::WinEventRecord& record) { receivedByFirst.push_back(record); }
void receiveSecond(const platform::WinEventRecord& record) { receivedBySecond.push_back(record); }

// Two hooks over the same event: each reaches its own callback with its own
// id, and releasing one leaves the other receiving. Name changes the helper
// raises stand for any event: they come as surely as they are raised.
TEST(WinEventHook, EachHookKeepsItsOwnReceiverUntilItsHolderGoes) {
    TargetApp app;
    ASSERT_TRUE(app.start()) << "waited 15 s for the helper";
    HWND window = app.open(TargetWindowLayout{});
    ASSERT_TRUE(window) << "the helper could not open its window";
    // Counts records of the helper's window alone, so that a name change of some other window
    // cannot help to reach the 20.
    const auto countFor = [window](const std::vector<platform::WinEventRecord>& records) {
        return std::count_if(records.begin(), records.end(), [window](const platform::WinEventRecord& record) {
            return record.window == reinterpret_cast<WindowId>(window);
        });
    };

    receivedByFirst.clear();
    receivedBySecond.clear();
    platform::WinEventHook firstHook(
        platform::hookWinEvents(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, receiveFirst));
    platform::WinEventHook secondHook(
        platform::hookWinEvents(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, receiveSecond));
    ASSERT_TRUE(firstHook.valid() && secondHook.valid());
    constexpr long raised = 20;
    app.raiseEvents(window, raised);
    EXPECT_TRUE(pumpUntil([&] { return countFor(receivedByFirst) >= raised && countFor(receivedBySecond) >= raised; },
                          5000))
        << "waited 5 s for both hooks to carry " << raised << " events: " << countFor(receivedByFirst) << " and "
        << countFor(receivedBySecond);
    for (const auto& record : receivedByFirst) EXPECT_EQ(record.hook, firstHook.get());
    for (const auto& record : receivedBySecond) EXPECT_EQ(record.hook, secondHook.get());

    // No messages are pumped between the release and the clearing, so whatever is in the first
    // vector afterwards was delivered after its hook had gone. The second vector must be emptied
    // too, or the 20 records of the first round would end the next wait at once.
    firstHook.reset();
    receivedByFirst.clear();
    receivedBySecond.clear();
    app.raiseEvents(window, raised);
    EXPECT_TRUE(pumpUntil([&] { return countFor(receivedBySecond) >= raised; }, 5000))
        << "waited 5 s for the remaining hook to carry " << raised << " events: " << countFor(receivedBySecond);
    pumpMessagesFor(200);
    EXPECT_TRUE(receivedByFirst.empty()) << "a released hook still received " << receivedByFirst.size() << " events";
}

}  // namespace
}  // namespace duskpane
