/*
 * Sends foreground events to onWinEvent and checks, from the calls the fakes recorded, how the
 * mask windows are restacked, shown or hidden, when the target is raised and which window is
 * remembered as the last target. The last target and the recorded calls carry over from one event
 * to the next, so cases in a loop set or clear them first. To test changes that overlap, handlers
 * on the fake clock and the fake title read send a second event while the first is still being
 * handled.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host_window.h"
#include "app/process_state.h"
#include "tests/unit/fake/clock_fake.h"
#include "tests/unit/fake/developer_trace_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::clockFake;
using fake::recordedCalls;
using fake::topLevelWindowsFake;

constexpr WindowId host = 0x100;
constexpr WindowId progman = 0x200;
constexpr WindowId taskbar = 0x300;
constexpr WindowId secondTaskbar = 0x340;  // the taskbar Windows shows on a further screen
constexpr WindowId backdrop = 0x500;
constexpr WindowId overlay = 0x600;
constexpr WindowId editor = 0x1000;
constexpr WindowId editorDialog = 0x1010;  // owned by the editor
constexpr WindowId browser = 0x2000;
constexpr WindowId listedApp = 0x3000;
constexpr WindowId tinyWindow = 0x4000;
constexpr WindowId deskOrganizer = 0x5000;
constexpr WindowId hostOwned = 0x6000;
constexpr WindowId goneWindow = 0x7000;

// Recorded calls name windows in decimal, so the editor's 0x1000 reads 4096 there.
std::string id(WindowId window) { return std::to_string(window); }

// SetUp builds a desktop of known windows around one backdrop, foreground() brings a window to the
// front and sends its event, and actions() cuts away the queries that come before the first
// visible step.
class ForegroundHandler : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        MaskState& effect = processState().mask;
        processState().focus.masterSwitch = 1;
        processState().focus.hostWindowHandle = host;
        processState().focus.progmanWindow = progman;
        processState().focus.taskbarWindow = taskbar;
        processState().focus.secondaryTaskbarWindows = {secondTaskbar};
        Settings& settings = processState().settings;
        settings.effectMode = 0;
        effect.screens = {ScreenWindows{.backdropWindow = backdrop}};  // mode 0 has no overlay
        // Shows up in the recorded calls as "preciseWait 10".
        settings.switchDelay = 10;
        // With 3 both the process name and the window's class, title and rectangle are gathered,
        // so each kind of verdict can be reached.
        settings.exclusionMode = 3;
        // Upper case here while the process is named "test.exe", so the listed case also needs a
        // comparison that ignores case.
        settings.processList = "ABC.EXE|TEST.EXE";
        settings.debugParameter = 1;

        // Every window but the gone one exists, with its process and its root.
        auto& windows = topLevelWindowsFake();
        // Each entry gives the handle, the process and the root owner, 0 meaning the window
        // itself. The mask windows are not listed, so stacking them is recorded but leaves this
        // order as it is. The gone window is missing as well, which makes its root owner 0.
        windows.windows = {{host, 10, 0},          {hostOwned, 10, host}, {progman, 20, 0},   {taskbar, 20, 0},
                           {secondTaskbar, 20, 0}, {editor, 30, 0},       {editorDialog, 30, editor},
                           {browser, 40, 0},       {listedApp, 50, 0},    {tinyWindow, 60, 0}, {deskOrganizer, 70, 0}};
        fake::processesFake().processes = {{10, "Duskpane.exe"}, {20, "explorer.exe"}, {30, "editor.exe"},
                                           {40, "browser.exe"},  {50, "test.exe"},     {60, "tiny.exe"},
                                           {70, "organizer.exe"}};
        windows.classNames = {{editor, "EditorFrame"}, {browser, "BrowserFrame"}, {listedApp, "AppFrame"},
                              {tinyWindow, "Tiny"}, {deskOrganizer, "TXMiniSkin"}};
        windows.titles = {{deskOrganizer, "桌面整理"}};
        for (WindowId window : {editor, browser, listedApp, deskOrganizer}) {
            topLevelWindowsFake().windowRects[window] = {100, 100, 800, 600};
        }
        // A size of 5 by 5 gets this window ignored, where the 800 by 600 ones are judged further.
        topLevelWindowsFake().windowRects[tinyWindow] = {100, 100, 5, 5};
    }

    // As the system reports it: the window is in front, then the event comes.
    void foreground(WindowId window) {
        // Set before the event is sent because the handler also compares against the window really
        // in front, which a late event does not name.
        topLevelWindowsFake().foreground = window;
        onWinEvent(platform::WinEventRecord{0x77, platform::eventSystemForeground, window, 0, 0, 12, 345});
    }
    // A reference to the shared log, so clear() on it starts a fresh recording.
    std::vector<std::string>& calls() { return recordedCalls(); }
    // The calls from the first one that moves, shows, hides or waits on.
    std::vector<std::string> actions() {
        // rfind with position 0 tests for a prefix. The raise prefix therefore matches
        // raiseWithoutActivatingOrWaiting too.
        const auto first = std::find_if(calls().begin(), calls().end(), [](const std::string& call) {
            return call.rfind("setTopmost", 0) == 0 || call.rfind("preciseWait", 0) == 0 ||
                   call.rfind("raiseWithoutActivating", 0) == 0 || call.rfind("showWindow", 0) == 0;
        });
        // Queries after the first step are kept, so comparing the whole list also shows that none
        // came later. Without a matching call the range, and so the result, is empty.
        return std::vector<std::string>(first, calls().end());
    }
    // The mask windows a rebuild leaves open in the mode: the overlay where its plan has one.
    static void windowsOfMode(std::int32_t mode) {
        processState().settings.effectMode = mode;
        // Planned for a single monitor, which is why only screen 0 is read below. A plan without
        // an overlay leaves the handle 0, which stands for a window that is not open.
        const EffectPlan plan = planEffect(effectSettingsOf(processState().settings),
                                           EffectEnvironment{.monitors = {{{0, 0, 1920, 1080}, true}}}, {});
        processState().mask.screens.at(0).overlayWindow = plan.screens.at(0).overlay ? overlay : 0;
    }
    // The topmost call on the backdrop marks a restack, as showing or hiding the masks does not
    // make it.
    bool restacked() { return callsInOrder(calls(), {"setTopmost " + id(backdrop) + " on"}); }
    WindowId lastTarget() { return processState().focus.lastTarget; }
};

// Topmost on and off again brings the backdrop above the ordinary windows without leaving it
// topmost. The editor is raised last and so ends above it.
TEST_F(ForegroundHandler, RestacksTheMasksUnderANewTarget) {
    foreground(editor);
    const std::vector<std::string> expected{
        "setTopmost " + id(backdrop) + " on", "setTopmost " + id(backdrop) + " off",
        "showWindow " + id(backdrop) + " show", "preciseWait 10", "raiseWithoutActivating " + id(editor)};
    EXPECT_EQ(actions(), expected);
    EXPECT_EQ(lastTarget(), editor);
}

TEST_F(ForegroundHandler, TheOverlayFollowsInTheCombinedModesOnly) {
    for (std::int32_t mode : {0, 1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        windowsOfMode(mode);
        // Otherwise the editor would be the last target from the second mode on, and the masks
        // would be shown but not restacked.
        processState().focus.lastTarget = 0;
        calls().clear();
        foreground(editor);
        // Written out by hand instead of taken from the plan, so a change in which modes have an
        // overlay fails here.
        const bool withOverlay = mode == 2 || mode == 6;
        std::vector<std::string> expected{"setTopmost " + id(backdrop) + " on", "setTopmost " + id(backdrop) + " off"};
        if (withOverlay) {
            expected.insert(expected.end(), {"setTopmost " + id(overlay) + " on", "setTopmost " + id(overlay) + " off"});
        }
        expected.push_back("showWindow " + id(backdrop) + " show");
        if (withOverlay) expected.push_back("showWindow " + id(overlay) + " show");
        expected.insert(expected.end(), {"preciseWait 10", "raiseWithoutActivating " + id(editor)});
        EXPECT_EQ(actions(), expected);
    }
}

TEST_F(ForegroundHandler, EveryScreensMasksGoBeneathTheTargetScreenByScreen) {
    constexpr WindowId secondBackdrop = 0x700, secondOverlay = 0x800;
    processState().mask.screens = {ScreenWindows{.backdropWindow = backdrop, .overlayWindow = overlay},
                                   ScreenWindows{.backdropWindow = secondBackdrop, .overlayWindow = secondOverlay}};
    foreground(editor);
    // The first screen's masks go on top through topmost; the second's are raised above them.
    std::vector<std::string> expected;
    // The backdrop goes first, so the overlay put on top after it ends above it.
    for (WindowId window : {backdrop, overlay}) {
        expected.insert(expected.end(), {"setTopmost " + id(window) + " on", "setTopmost " + id(window) + " off"});
    }
    expected.insert(expected.end(),
                    {"raiseWithoutActivating " + id(secondBackdrop), "raiseWithoutActivating " + id(secondOverlay)});
    // The masks are shown only after the stacking of both screens is done, in the same order.
    for (WindowId window : {backdrop, overlay, secondBackdrop, secondOverlay}) {
        expected.push_back("showWindow " + id(window) + " show");
    }
    expected.insert(expected.end(), {"preciseWait 10", "raiseWithoutActivating " + id(editor)});
    EXPECT_EQ(actions(), expected);

    calls().clear();
    foreground(progman);
    EXPECT_EQ(actions(), (std::vector<std::string>{"showWindow " + id(backdrop) + " hide",
                                                   "showWindow " + id(overlay) + " hide",
                                                   "showWindow " + id(secondBackdrop) + " hide",
                                                   "showWindow " + id(secondOverlay) + " hide"}))
        << "the desktop clears every screen";
}

TEST_F(ForegroundHandler, MaskWindowsThatAreNotOpenAreSkipped) {
    windowsOfMode(2);
    // Mode 2 plans an overlay, but both handles are now 0. No call may be made for them, while the
    // pause and the raise still happen.
    processState().mask.screens.at(0) = ScreenWindows{};
    foreground(editor);
    const std::vector<std::string> expected{"preciseWait 10", "raiseWithoutActivating " + id(editor)};
    EXPECT_EQ(actions(), expected);
    EXPECT_EQ(lastTarget(), editor);
}

// A delay of 0 leaves out the wait altogether; there is no "preciseWait 0" entry.
TEST_F(ForegroundHandler, WithoutSwitchDelayTheTargetIsRaisedAtOnce) {
    processState().settings.switchDelay = 0;
    foreground(editor);
    const std::vector<std::string> expected{"setTopmost " + id(backdrop) + " on",
                                            "setTopmost " + id(backdrop) + " off",
                                            "showWindow " + id(backdrop) + " show",
                                            "raiseWithoutActivating " + id(editor)};
    EXPECT_EQ(actions(), expected);
}

TEST_F(ForegroundHandler, TheFlashesFollowTheRaiseOnlyForTheValueOne) {
    const struct {
        std::int32_t flashTaskbar, flashWindow;
        bool caption, frame;
    } cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true},
                 {1, 1, true, true},   {2, 2, false, false}, {-1, 3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("底栏闪烁 " + std::to_string(c.flashTaskbar) + ", 窗口闪烁 " + std::to_string(c.flashWindow));
        processState().settings.flashTaskbar = c.flashTaskbar;
        processState().settings.flashWindow = c.flashWindow;
        // Cleared so that the dialog's owner counts as a new target in each case; a last target
        // coming back does not flash.
        processState().focus.lastTarget = 0;
        calls().clear();
        // A dialog rather than the editor, to show that the flash goes to the window in front and
        // not to its root owner.
        foreground(editorDialog);
        std::vector<std::string> expected{"raiseWithoutActivating " + id(editorDialog)};
        if (c.caption) expected.push_back("flashCaption " + id(editorDialog));
        if (c.frame) expected.push_back("xorPen 2 255");
        EXPECT_TRUE(callsInOrder(calls(), expected)) << testing::PrintToString(calls());
        // The list above only proves that wanted flashes came, in order. These two comparisons
        // also prove that unwanted ones stayed away, as for the values 2, -1 and 3.
        EXPECT_EQ(callsInOrder(calls(), {"flashCaption " + id(editorDialog)}), c.caption);
        // The pause of 100 must lie between taking the pen and releasing it, or the frame would be
        // gone before it could be seen.
        EXPECT_EQ(callsInOrder(calls(), {"xorPen 2 255", "preciseWait 100", "xorPen released"}), c.frame);
    }
}

// Two windows are in play: the class and title are read from the root owner, which also becomes
// the last target, while the raise and the flash go to the dialog itself.
TEST_F(ForegroundHandler, ADialogOfANewWindowIsRaisedWhileItsOwnerIsJudged) {
    processState().settings.flashTaskbar = 1;
    foreground(editorDialog);
    EXPECT_TRUE(callsInOrder(calls(), {"runningProcesses", "windowClassOf " + id(editor), "windowTitleOf " + id(editor),
                                       "raiseWithoutActivating " + id(editorDialog),
                                       "flashCaption " + id(editorDialog)}))
        << testing::PrintToString(calls());
    EXPECT_FALSE(callsInOrder(calls(), {"raiseWithoutActivating " + id(editor)})) << "the owner is not raised";
    EXPECT_EQ(lastTarget(), editor);
}

TEST_F(ForegroundHandler, ADialogOfTheLastTargetLeavesTheMasksWhereTheyAre) {
    processState().settings.flashTaskbar = 1;
    // Makes the editor the last target. The dialog's root owner is the editor too, so the second
    // event counts as the last target coming back.
    foreground(editor);
    calls().clear();
    foreground(editorDialog);
    EXPECT_EQ(actions(), std::vector<std::string>{"showWindow " + id(backdrop) + " show"})
        << "shown again; nothing moves, waits or flashes";
    EXPECT_FALSE(callsInOrder(calls(), {"flashCaption " + id(editorDialog)}));
    EXPECT_FALSE(callsInOrder(calls(), {"runningProcesses"})) << "not judged again";
    EXPECT_EQ(lastTarget(), editor);
}

// These cases are settled by handles alone, before the process list or a class name is read. The
// desktop is the one case here that replaces the last target.
TEST_F(ForegroundHandler, EarlyStepsDecideWithoutLookingAtTheWindow) {
    const struct {
        const char* what;
        WindowId window;
        WindowId lastTargetAfter;
        std::vector<std::string> actions;
    } cases[] = {
        {"a window gone before its root was found", goneWindow, editor, {}},
        {"the host window", host, editor, {}},
        {"a window owned by the host", hostOwned, editor, {}},
        {"the taskbar", taskbar, editor, {}},
        {"the taskbar of a further screen", secondTaskbar, editor, {}},
        {"the desktop", progman, progman, {"showWindow " + id(backdrop) + " hide"}},
        {"the last target again", editor, editor, {"showWindow " + id(backdrop) + " show"}},
    };
    for (const auto& c : cases) {
        // Set afresh for each case, since the desktop replaces it and the case after it needs the
        // editor as the last target.
        processState().focus.lastTarget = editor;
        calls().clear();
        foreground(c.window);
        EXPECT_EQ(actions(), c.actions) << c.what;
        EXPECT_TRUE(std::none_of(calls().begin(), calls().end(),
                                 [](const std::string& call) {
                                     return call == "runningProcesses" || call.rfind("windowClassOf", 0) == 0;
                                 }))
            << c.what << ": " << testing::PrintToString(calls());
        EXPECT_EQ(lastTarget(), c.lastTargetAfter) << c.what;
    }
}

// The desktop becomes the last target itself. The editor therefore no longer matches it on its
// return and gets a full restack, not just its masks shown.
TEST_F(ForegroundHandler, AfterTheDesktopThePreviousTargetIsJudgedAfresh) {
    foreground(editor);
    foreground(progman);
    calls().clear();
    foreground(editor);
    EXPECT_TRUE(restacked()) << testing::PrintToString(calls());
    EXPECT_EQ(lastTarget(), editor);
}

// Each of these windows is judged, yet none moves the masks. Only the listed process becomes the
// last target; the tiny window and the organizer leave the editor there, so a return to the editor
// counts as the last target coming back.
TEST_F(ForegroundHandler, VerdictsOtherThanRestackLeaveTheMasksStill) {
    const struct {
        const char* what;
        WindowId window;
        WindowId lastTargetAfter;
        std::vector<std::string> actions;
    } cases[] = {
        {"a listed process is remembered", listedApp, listedApp, {}},
        {"a tiny window is ignored", tinyWindow, editor, {}},
        {"the desk organizer hides the masks", deskOrganizer, editor, {"showWindow " + id(backdrop) + " hide"}},
    };
    for (const auto& c : cases) {
        processState().focus.lastTarget = editor;
        calls().clear();
        foreground(c.window);
        EXPECT_EQ(actions(), c.actions) << c.what;
        EXPECT_EQ(lastTarget(), c.lastTargetAfter) << c.what;
    }
}

// The check against the last target comes before the judging. A listed window coming back
// therefore gets the masks shown, although its first appearance left them alone.
TEST_F(ForegroundHandler, ARememberedWindowOnlyShowsTheMasksWhenItComesBack) {
    foreground(listedApp);
    ASSERT_EQ(lastTarget(), listedApp);
    calls().clear();
    foreground(listedApp);
    EXPECT_EQ(actions(), std::vector<std::string>{"showWindow " + id(backdrop) + " show"});
    EXPECT_FALSE(callsInOrder(calls(), {"runningProcesses"})) << "the last target is not judged";
}

// The process name is fetched for exclusion modes 1 and 3 or when debugging is on; class, title
// and rectangle only for modes 2 and 3. With mode 0 and debugging on, only the name is fetched.
TEST_F(ForegroundHandler, GathersOnlyWhatTheSettingsNeed) {
    const struct {
        std::int32_t exclusionMode, debug;
        bool processName, windowFacts;
    } cases[] = {{0, 0, false, false}, {0, 1, true, false}, {1, 0, true, false},
                 {2, 0, false, true},  {3, 0, true, true},  {3, 1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("排除进程 " + std::to_string(c.exclusionMode) + ", 调试参数 " + std::to_string(c.debug));
        processState().settings.exclusionMode = c.exclusionMode;
        processState().settings.debugParameter = c.debug;
        processState().focus.lastTarget = 0;
        calls().clear();
        foreground(browser);
        EXPECT_EQ(callsInOrder(calls(), {"runningProcesses"}), c.processName);
        EXPECT_EQ(callsInOrder(calls(), {"windowClassOf " + id(browser)}), c.windowFacts);
        EXPECT_EQ(callsInOrder(calls(), {"windowTitleOf " + id(browser)}), c.windowFacts);
        EXPECT_EQ(callsInOrder(calls(), {"windowRect"}), c.windowFacts);
        // The browser is restacked in each row, so the settings change what is gathered and not
        // the verdict for it.
        EXPECT_TRUE(restacked());
    }
}

// The handler must return before it queries anything: the log has to be empty, not merely free of
// visible steps. A foreground event with the switch off and other events with it on are both
// covered.
TEST_F(ForegroundHandler, NothingHappensWhileSwitchedOffOrForOtherEvents) {
    const struct {
        std::int32_t masterSwitch;
        std::uint32_t event;
    } cases[] = {{0, platform::eventSystemForeground}, {1, 0x8004}, {1, 0x0002}, {1, 0x0004}, {0, 0x800C}};
    for (const auto& c : cases) {
        processState().focus.masterSwitch = c.masterSwitch;
        processState().focus.lastTarget = editor;
        calls().clear();
        onWinEvent(platform::WinEventRecord{0x77, c.event, browser, 0, 0, 12, 345});
        EXPECT_EQ(calls(), std::vector<std::string>{}) << "switch " << c.masterSwitch << ", event " << c.event;
        EXPECT_EQ(lastTarget(), editor);
    }
}

// The browser's event arrives while the dialog waits out its delay. The browser is judged,
// restacked and raised inside that wait; then the dialog's change resumes and raises the dialog
// over it. The handler has to repair that, as the browser is the window really in front.
TEST_F(ForegroundHandler, AChangeDuringTheSwitchDelayIsHandledCompletelyFirst) {
    WindowId lastTargetAfterInner = 0;
    clockFake().duringWait = [&](int) {
        clockFake().duringWait = nullptr;  // only the outer wait lets the second event in
        foreground(browser);
        lastTargetAfterInner = lastTarget();
    };
    foreground(editorDialog);
    // Read inside the wait, so it shows that the inner change was complete before the outer one
    // went on.
    EXPECT_EQ(lastTargetAfterInner, browser);
    EXPECT_TRUE(callsInOrder(calls(), {"preciseWait 10", "windowClassOf " + id(browser), "preciseWait 10",
                                       "raiseWithoutActivating " + id(browser),
                                       "raiseWithoutActivating " + id(editorDialog)}))
        << testing::PrintToString(calls());
    EXPECT_TRUE(callsInOrder(calls(), {"raiseWithoutActivating " + id(editorDialog),
                                       "raiseWithoutActivatingOrWaiting " + id(browser)}))
        << "the window in front goes back on top at once";
    // The interrupted change set its own root last; once every call has
    // ended, the window actually in front gets the masks beneath it.
    EXPECT_TRUE(callsInOrder(calls(), {"raiseWithoutActivatingOrWaiting " + id(browser),
                                       "setTopmost " + id(backdrop) + " on", "raiseWithoutActivating " + id(browser)}))
        << testing::PrintToString(calls());
    // The outer change had put the editor here after the inner one; the final repair sets it back
    // to the browser.
    EXPECT_EQ(lastTarget(), browser);
}

// The browser is restacked but not yet the last target while its delay runs, so the editor's
// return still matches the last target. Showing the masks would not be enough then, because the
// browser's restack has put them above the editor.
TEST_F(ForegroundHandler, TheLastTargetBackDuringASwitchDelayIsPutOnTheMasksAgain) {
    foreground(editor);
    calls().clear();
    clockFake().duringWait = [&](int) {
        clockFake().duringWait = nullptr;
        foreground(editor);  // back before the browser's delay is over
    };
    foreground(browser);
    // The browser's masks went over the editor; the editor goes back above them, not judged again.
    EXPECT_TRUE(callsInOrder(calls(), {"setTopmost " + id(backdrop) + " off", "preciseWait 10",
                                       "raiseWithoutActivating " + id(editor),
                                       "raiseWithoutActivating " + id(browser)}))
        << testing::PrintToString(calls());
    const auto editorRaised = std::find(calls().begin(), calls().end(), "raiseWithoutActivating " + id(editor));
    // A search that finds nothing returns the end of its range, here the editor's raise. Equality
    // thus means that the class was not read before that raise.
    EXPECT_EQ(std::find(calls().begin(), editorRaised, "windowClassOf " + id(editor)), editorRaised)
        << "the editor was judged again inside the pause";
    // Once every call has ended, the browser raised last by its own change
    // no longer lies between the editor and the masks.
    EXPECT_TRUE(callsInOrder(calls(), {"raiseWithoutActivating " + id(browser), "setTopmost " + id(backdrop) + " on",
                                       "raiseWithoutActivating " + id(editor)}))
        << testing::PrintToString(calls());
    EXPECT_EQ(lastTarget(), editor);

    // Not when the event comes late and another window is in front by then.
    foreground(browser);
    calls().clear();
    // Proves that the handler ran. Without it the check for a missing raise could pass because no
    // late event was sent.
    bool late = false;
    clockFake().duringWait = [&](int) {
        clockFake().duringWait = nullptr;
        late = true;
        // Sent directly and not through foreground(), which would also put the browser in front.
        // The editor has to stay the window in front for the event to be late.
        onWinEvent(platform::WinEventRecord{0x77, platform::eventSystemForeground, browser, 0, 0, 12, 345});
    };
    foreground(editor);
    ASSERT_TRUE(late);
    EXPECT_FALSE(callsInOrder(calls(), {"raiseWithoutActivating " + id(browser)})) << testing::PrintToString(calls());
    clockFake().duringWait = nullptr;
    foreground(browser);

    // With no change waiting, the last target only shows the masks again.
    calls().clear();
    foreground(browser);
    EXPECT_EQ(actions(), std::vector<std::string>{"showWindow " + id(backdrop) + " show"});
}

// Reading a title can let other events in, so a verdict may be outdated by the time it is reached.
// The handler has to drop it then, or the older change would put masks over the newer window and
// overwrite the last target.
TEST_F(ForegroundHandler, AChangeHandledWhileAWindowIsJudgedMakesThatJudgementStale) {
    // Back to the last target, to the desktop, or to another new target,
    // while the browser's title is read: the browser's masks must not go over it.
    const WindowId newer[] = {editor, progman, listedApp};
    for (WindowId window : newer) {
        SCOPED_TRACE(id(window));
        processState().focus.lastTarget = editor;
        calls().clear();
        topLevelWindowsFake().duringTitleRead = [&](WindowId) {
            // Cleared first, because judging the listed window reads a title as well and would
            // send the event again.
            topLevelWindowsFake().duringTitleRead = nullptr;
            foreground(window);
        };
        foreground(browser);
        // The listed window is remembered without a restack, and the editor and the desktop need
        // none either, so a single one here could only come from the outdated browser verdict.
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "setTopmost " + id(backdrop) + " on"), 0)
            << testing::PrintToString(calls());
        EXPECT_EQ(lastTarget(), window);
    }
    // Without a newer change it is restacked as always.
    calls().clear();
    processState().focus.lastTarget = editor;
    foreground(browser);
    EXPECT_TRUE(restacked());
}

// The nesting runs editor, browser, editor, browser, editor. The first four changes pause and each
// lets the next one in; the fifth does not pause and ends the chain. That makes four pauses, three
// raises of the editor and two of the browser.
TEST_F(ForegroundHandler, ABurstOfChangesNestsOnlyAFewPausesDeep) {
    // Every pause lets the next change in, as a burst of them would: without a
    // bound each pause would hold the next change, as deep as the burst is long.
    // A change interrupted in its switch delay raises its own window and then
    // the newest one again; one interrupted in the frame's pause has raised
    // both already.
    const struct {
        const char* what;
        std::int32_t switchDelay, flashWindow;
        std::string pause;
        long newestRaisedAgain;
    } cases[] = {{"the switch delay", 10, 0, "preciseWait 10", 2}, {"the frame's pause", 0, 1, "preciseWait 100", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        processState().settings.switchDelay = c.switchDelay;
        processState().settings.flashWindow = c.flashWindow;
        // The case before leaves the browser as the last target; cleared, both cases start alike.
        processState().focus.lastTarget = 0;
        calls().clear();
        int delivered = 0, depth = 0, deepest = 0;
        clockFake().duringWait = [&](int) {
            // Stops the chain at 50 changes, so that a handler without a bound fails the counts
            // below instead of recursing without end.
            if (delivered == 50) return;
            ++delivered;
            deepest = std::max(deepest, ++depth);
            // Alternates so that each change brings a window other than the one before it; the
            // same window twice would not be a change.
            foreground(delivered % 2 == 1 ? browser : editor);
            --depth;
        };
        foreground(editor);
        EXPECT_EQ(delivered, 4) << "only the first four pauses let a change in";
        EXPECT_EQ(deepest, 4);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), c.pause), 4);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "raiseWithoutActivating " + id(editor)), 3);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "raiseWithoutActivating " + id(browser)), 2);
        // Only the two browser changes need this in the switch delay: each raises the browser over
        // the editor, which is in front by then. The interrupted editor changes raise the window
        // that is in front anyway.
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "raiseWithoutActivatingOrWaiting " + id(editor)),
                  c.newestRaisedAgain);
        // Searched from the back, and the prefix covers both kinds of raise, so this is the last
        // raise of either kind. Its window is the text after the last space.
        const auto lastRaise = std::find_if(calls().rbegin(), calls().rend(), [](const std::string& call) {
            return call.rfind("raiseWithoutActivating", 0) == 0;
        });
        EXPECT_EQ(lastRaise->substr(lastRaise->rfind(' ') + 1), id(editor)) << "the newest change's window ends on top";
        EXPECT_EQ(lastTarget(), editor) << "the outermost change sets its root last";

        // Once they are over, the next change pauses again.
        clockFake().duringWait = nullptr;
        calls().clear();
        // Checks that the nesting depth is counted down again; a count left at its limit would
        // suppress the pause from here on.
        foreground(browser);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), c.pause), 1);
    }
}

// The developer trace names each decision, and says nothing while it is off.
TEST_F(ForegroundHandler, TheTraceNamesEachDecisionOnlyWhenOn) {
    struct Case {
        WindowId window;
        const char* verdict;
    };
    // The order matters, as each case starts from the last target the one before it left: the
    // editor is new the first time and the last target the second time.
    const Case cases[] = {{editor, "verdict: masks beneath it (process \"editor.exe\", class \"EditorFrame\")"},
                          {editor, "verdict: the last target back, masks shown"},
                          {progman, "verdict: the desktop, masks hidden"},
                          {tinyWindow, "verdict: ignored (process \"tiny.exe\", class \"Tiny\")"},
                          {host, "verdict: no window, ours or a taskbar"}};
    auto& lines = fake::developerTraceFake().traceLines;
    fake::developerTraceFake().traceOn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        lines.clear();
        foreground(c.window);
        // Fatal on purpose, since the lines below index the first two entries.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("foreground ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1], c.verdict);
    }
    lines.clear();
    processState().focus.lastTarget = 0;
    foreground(browser);
    // One line for the event, one for the verdict, and two around the restack.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].rfind("restack begun under ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("restack ended under ", 0), 0u) << lines[3];

    // The same kind of change with the trace off must write nothing and still move the last
    // target.
    fake::developerTraceFake().traceOn = false;
    lines.clear();
    processState().focus.lastTarget = 0;
    foreground(editor);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lastTarget(), editor);
}

// The restack's line says what each step took: under Wine the time goes to the
// X server and to the other program, and the steps tell which.
TEST_F(ForegroundHandler, TheRestackTraceTimesEachStep) {
    fake::developerTraceFake().traceOn = true;
    // Fake time moves only here, inside a pause, at 1000 microseconds for each millisecond. The
    // delay of 10 gives 10000 us for the pause and for the total, and the other steps read 0; time
    // booked to the wrong step would show in the text.
    clockFake().duringWait = [&](int milliseconds) {
        fake::developerTraceFake().traceMicroseconds += milliseconds * 1000;
    };
    foreground(editor);
    ASSERT_FALSE(fake::developerTraceFake().traceLines.empty());
    EXPECT_EQ(fake::developerTraceFake().traceLines.back(),
              "restack ended under 0x1000 after 10000 us: on top 0 us, shown 0 us, "
              "pause 10000 us, raise 0 us, newer raised 0 us, flashes 0 us");
    fake::developerTraceFake().traceOn = false;
}

}  // namespace
}  // namespace duskpane
