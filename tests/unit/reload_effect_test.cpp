/*
 * Checks what reloadEffect() rebuilds from the current settings and the faked desktop: screen and
 * taskbar measurements, the mask plan, the prepared pictures, the mask windows and the video
 * player. Tests set up processState() and the fakes, run the reload, then read the state back or
 * compare the text log of recorded calls. Several run it more than once, because what survives
 * from the previous run matters: the last mask rectangle, or a player whose clip is unchanged.
 * Order matters too, since measuring comes before old windows are destroyed and new ones opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/host_window.h"
#include "app/process_state.h"
#include "app/reload_effect.h"
#include "focus/geometry.h"
#include "tests/unit/fake/desktop_composition_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/mask_window_fake.h"
#include "tests/unit/fake/os_version_fake.h"
#include "tests/unit/fake/picture_decoder_fake.h"
#include "tests/unit/fake/screen_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"
#include "tests/unit/fake/video_player_fake.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::hostWindowFake;
using fake::recordedCalls;
using fake::screenFake;
using fake::topLevelWindowsFake;
using Calls = std::vector<std::string>;

constexpr WindowId host = 0x100;
constexpr WindowId progman = 0x200;
constexpr WindowId taskbar = 0x300;

class ReloadEffect : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        processState().runDirectory = "C:\\Tools";
        processState().host.hostWindow = host;
        hostWindowFake().window = host;
        screenFake().windowsByClassAndTitle = {{{"Progman", "Program Manager"}, progman},
                                              {{"Shell_TrayWnd", ""}, taskbar}};
        // On a 1920x1080 screen this is a taskbar 40 high at the bottom edge, so the mask should
        // get 1080 - 40 = 1040 rows.
        topLevelWindowsFake().windowRects[taskbar] = {0, 1040, 1920, 40};
    }
    const std::vector<std::string>& calls() { return recordedCalls(); }
};

TEST_F(ReloadEffect, MeasuresScreenDesktopAndTaskbarAfresh) {
    reloadEffect();
    // A reference, not a copy: the checks after the second reload read through it and must see
    // what that run wrote.
    const MaskState& effect = processState().mask;
    EXPECT_TRUE(callsInOrder(calls(), {"findWindow Progman|Program Manager", "findWindow Shell_TrayWnd|",
                                       "findWindowsOfClass Shell_SecondaryTrayWnd", "monitors", "windowRect"}))
        << testing::PrintToString(calls());
    ASSERT_EQ(effect.plan.screens.size(), 1u);
    EXPECT_EQ(effect.plan.screens[0].screen, (ScreenRect{0, 0, 1920, 1080}));
    EXPECT_EQ(processState().focus.hostWindowHandle, host);
    EXPECT_EQ(processState().focus.progmanWindow, progman);
    EXPECT_EQ(processState().focus.taskbarWindow, taskbar);
    EXPECT_EQ(effect.plan.screens[0].taskbar, (ScreenRect{0, 1040, 1920, 40}));
    EXPECT_EQ(effect.plan.screens[0].rect, (MaskRect{0, 0, 1920, 1040}));

    // A new resolution and a moved, hiding taskbar are taken up by the next run.
    screenFake().monitors = {{{0, 0, 1280, 720}, true}};
    topLevelWindowsFake().windowRects[taskbar] = {0, 0, 50, 720};
    processState().settings.taskbarAutoHide = 1;
    reloadEffect();
    EXPECT_EQ(effect.plan.screens.at(0).screen, (ScreenRect{0, 0, 1280, 720}));
    EXPECT_EQ(effect.plan.screens.at(0).taskbar, (ScreenRect{0, 0, 50, 720}));
    // The mask now begins at x = 50, where the taskbar on the left edge ends, and with auto-hide
    // on its third number is 1278, two less than the screen's 1280.
    EXPECT_EQ(effect.plan.screens.at(0).rect, (MaskRect{50, 0, 1278, 720}));
}

TEST_F(ReloadEffect, AnUnrecognisedTaskbarKeepsTheLastRectangle) {
    reloadEffect();
    screenFake().windowsByClassAndTitle.clear();  // desktop and taskbar gone
    reloadEffect();
    const MaskState& effect = processState().mask;
    EXPECT_EQ(processState().focus.progmanWindow, 0u);
    EXPECT_EQ(processState().focus.taskbarWindow, 0u);
    EXPECT_EQ(effect.plan.screens.at(0).taskbar, ScreenRect{});
    // The taskbar itself is forgotten, yet the mask keeps the 1040 from the first run instead of
    // growing to 1080. A first run without a taskbar, as in the next test, has nothing to keep and
    // gives the full height.
    EXPECT_EQ(effect.plan.screens.at(0).rect, (MaskRect{0, 0, 1920, 1040}));
}

TEST_F(ReloadEffect, WithoutTaskbarTheFirstRunCoversTheWholeScreen) {
    screenFake().windowsByClassAndTitle.clear();
    reloadEffect();
    EXPECT_EQ(processState().mask.plan.screens.at(0).rect, (MaskRect{0, 0, 1920, 1080}));
}

TEST_F(ReloadEffect, SwitchesTheEffectBackOnEvenAfterTheUserSwitchedItOff) {
    processState().focus.masterSwitch = 0;
    processState().host.switchCommandCaption = "重新启用";
    reloadEffect();
    EXPECT_EQ(processState().focus.masterSwitch, 1);
    // The caption names what the command would do next, so it goes from "enable again" to "disable
    // for now" together with masterSwitch; changing one without the other would offer the wrong
    // action.
    EXPECT_EQ(processState().host.switchCommandCaption, "临时禁用");
}

// The settings stay as read; the plan holds the clip's absolute path.
TEST_F(ReloadEffect, PicturesInTheImageModesAndAbsoluteVideoPathsInTheVideoModes) {
    fake::pictureDecoderFake().files["pic.png"] = fake::FakePicture{"", true, {40, 30}};
    const struct {
        std::int32_t mode;
        std::string image;
        bool readsFile;
        std::string clip;  // empty: no clip
    } cases[] = {
        {0, "pic.png", false, ""},          {1, "pic.png", false, ""},
        {2, "pic.png", false, ""},          {3, "pic.png", true, ""},
        {4, "pic.png", true, ""},           {3, "4", false, ""},
        {5, "clips\\a.mp4", false, "C:\\Tools\\clips\\a.mp4"},
        {6, "4", false, "C:\\Tools\\4"},   {6, "D:\\film.mp4", false, "D:\\film.mp4"},
        {7, "pic.png", false, ""},
    };
    for (const auto& c : cases) {
        recordedCalls().clear();
        processState().settings.effectMode = c.mode;
        processState().settings.backgroundImage = c.image;
        processState().mask.pictures.clear();
        // A 2x2 picture is planted before each run so that its surface id tells whether the reload
        // left the list alone. Modes 3 and 4 must replace or drop it, even when the image is "4"
        // and pic.png is not read; the other modes must keep it.
        processState().mask.pictures.push_back(SizedPicture{PreparedPicture({2, 2}), PictureOrigin{}});
        const platform::SurfaceId before = processState().mask.pictures.front().picture.surface();
        reloadEffect();
        const bool read = callsInOrder(calls(), {"openFile pic.png"});
        EXPECT_EQ(read, c.readsFile) << "mode " << c.mode << ", " << c.image;
        EXPECT_EQ(processState().settings.backgroundImage, c.image) << "mode " << c.mode;
        const std::optional<ClipPlan>& clip = processState().mask.plan.clip;
        // A relative path is joined to runDirectory, so clips\a.mp4 becomes C:\Tools\clips\a.mp4
        // and the plain text 4 becomes C:\Tools\4, while D:\film.mp4 already names a drive and
        // stays.
        EXPECT_EQ(clip ? clip->path : "", c.clip) << "mode " << c.mode;
        const bool pictureMode = c.mode == 3 || c.mode == 4;
        const std::vector<SizedPicture>& pictures = processState().mask.pictures;
        EXPECT_EQ(!pictures.empty() && pictures.front().picture.surface() == before, !pictureMode) << "mode " << c.mode;
    }
}

TEST_F(ReloadEffect, DestroysOverlayThenBackdropBeforeOpeningAgain) {
    MaskState& effect = processState().mask;
    effect.screens = {ScreenWindows{.backdropWindow = 0x500, .overlayWindow = 0x600}};
    reloadEffect();
    // The log writes handles in decimal, hence to_string: overlay 0x600 is 1536 and backdrop 0x500
    // is 1280. The taskbar is measured before either goes.
    EXPECT_TRUE(callsInOrder(calls(), {"windowRect", "destroyWindow " + std::to_string(0x600),
                                       "destroyWindow " + std::to_string(0x500)}))
        << testing::PrintToString(calls());
}

TEST_F(ReloadEffect, OpensTheBackdropAsTheDisplayModeSaysOnTheRectangleJustMeasured) {
    const struct {
        std::int32_t displayMode;
        const char* opening;  // empty: nothing opens
    } cases[] = {{0, " modal "}, {1, " modeless "}, {2, ""}, {-1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE("显示方式 " + std::to_string(c.displayMode));
        // Just these fakes are reset, so the screen, taskbar and host handles from SetUp stay in
        // place while window numbering starts again and the opening cases both get mask1.
        fake::resetMaskWindowFake();
        fake::resetVideoPlayerFake();
        fake::resetOsVersionFake();
        fake::resetDesktopCompositionFake();
        processState().focus = FocusState{};
        processState().mask = MaskState{};
        processState().settings.displayMode = c.displayMode;
        recordedCalls().clear();
        reloadEffect();
        const auto opened = std::find_if(calls().begin(), calls().end(), [](const std::string& call) {
            return call.rfind("openMaskWindow", 0) == 0;
        });
        if (*c.opening == '\0') {
            EXPECT_EQ(opened, calls().end());
            EXPECT_TRUE(processState().mask.screens.empty());
            continue;
        }
        ASSERT_NE(opened, calls().end()) << testing::PrintToString(calls());
        EXPECT_EQ(opened->rfind(std::string("openMaskWindow mask1 owner=host") + c.opening, 0), 0u) << *opened;
        EXPECT_TRUE(callsInOrder(calls(), {"windowRect", *opened, "moveWindow 0,0,1920,1040"}))
            << "the backdrop takes the rectangle measured before it opened: " << testing::PrintToString(calls());
    }
}

// What a rebuild asks of the video-player library, and where the mask windows
// open among it.
class ReloadEffectVideo : public ReloadEffect {
protected:
    void SetUp() override {
        ReloadEffect::SetUp();
        fake::resetMaskWindowFake();
        fake::resetVideoPlayerFake();
        fake::resetOsVersionFake();
        fake::resetDesktopCompositionFake();
        Settings& settings = processState().settings;
        settings.displayMode = 1;
        settings.effectMode = 5;
        settings.backgroundImage = "clip.mp4";  // made absolute by the plan
    }
    void TearDown() override { fake::resetAllFakes(); }

    // Since the last call: the player's calls and the windows opened ("open maskN").
    Calls playerCallsSinceLast() {
        Calls kept;
        // openVideo needs a test of its own because its text does not contain VideoPlayer.
        for (const std::string& call : calls()) {
            if (call.rfind("openMaskWindow ", 0) == 0) {
                // The prefix is 15 characters long, so in "openMaskWindow mask1 owner=host" the
                // name runs from 15 to the next space at 20, and "open mask1" is kept.
                kept.push_back("open " + call.substr(15, call.find(' ', 15) - 15));
            } else if (call.find("VideoPlayer") != std::string::npos || call.rfind("openVideo ", 0) == 0) {
                kept.push_back(call);
            }
        }
        // Clearing the log makes the next call cover just the reload in between; some tests call
        // this for that effect alone and ignore the result.
        recordedCalls().clear();
        return kept;
    }
};

const std::string clipPath = "C:\\Tools\\clip.mp4";
// Player 1 is given window 0, which takes it out of its mask window before a new one opens; the
// trailing 1 is the call's result.
const std::string takenOut = "setVideoPlayerWindow 1 0 0,0 -> 1";

Calls playerOpenedIn(const std::string& window, int player, const std::string& path) {
    // The player gets the whole 1920x1080 screen, not the 1920x1040 mask, and its volume and
    // configuration are set before the clip is opened.
    const std::string id = std::to_string(player);
    return {"createVideoPlayer " + window + " 0,0,1920,1080 -> " + id, "setVideoPlayerVolume " + id + " 0",
            "setVideoPlayerConfig " + id + " 119 1", "openVideo " + id + " " + path};
}

Calls joined(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(ReloadEffectVideo, ReloadsMoveThePlayerOfTheSameClipIntoEachNewWindow) {
    const struct {
        std::int32_t mode;
        Calls first, second, third;
    } cases[] = {
        {5, joined({"open mask1"}, playerOpenedIn("mask1", 1, clipPath)),
         {takenOut, "open mask2", "setVideoPlayerWindow 1 mask2 0,0 -> 1"},
         {takenOut, "open mask3", "setVideoPlayerWindow 1 mask3 0,0 -> 1"}},
        // The overlay holds it: the fourth and sixth windows opened.
        {6, joined({"open mask1", "open mask2"}, playerOpenedIn("mask2", 1, clipPath)),
         {takenOut, "open mask3", "open mask4", "setVideoPlayerWindow 1 mask4 0,0 -> 1"},
         {takenOut, "open mask5", "open mask6", "setVideoPlayerWindow 1 mask6 0,0 -> 1"}},
    };
    for (const auto& c : cases) {
        // Running SetUp again in each case restarts the player and mask numbering at 1, which the
        // expected calls rely on.
        SetUp();
        processState().settings.effectMode = c.mode;
        reloadEffect();
        EXPECT_EQ(playerCallsSinceLast(), c.first) << "mode " << c.mode;
        reloadEffect();
        EXPECT_EQ(playerCallsSinceLast(), c.second) << "mode " << c.mode;
        reloadEffect();
        EXPECT_EQ(playerCallsSinceLast(), c.third) << "mode " << c.mode;
        const MaskState& effect = processState().mask;
        EXPECT_EQ(effect.videoPlayer, 1) << "mode " << c.mode;
        const ScreenWindows& primary = effect.screens.at(0);
        // Mode 5 keeps the video in the backdrop and mode 6 in the overlay, so in mode 6 each
        // reload opens two windows and the player goes into the second.
        EXPECT_EQ(effect.videoWindow, c.mode == 5 ? primary.backdropWindow : primary.overlayWindow) << "mode " << c.mode;
    }
}

TEST_F(ReloadEffectVideo, AReloadWithAnotherClipOrScreenSizeOpensItAnew) {
    const struct {
        const char* what;
        std::string path;
        std::int32_t width, height;
        Calls opened;
    } cases[] = {
        {"another clip", "D:\\other.mp4", 1920, 1080, playerOpenedIn("mask2", 2, "D:\\other.mp4")},
        {"another resolution", "clip.mp4", 1280, 720,
         {"createVideoPlayer mask2 0,0,1280,720 -> 2", "setVideoPlayerVolume 2 0", "setVideoPlayerConfig 2 119 1",
          "openVideo 2 " + clipPath}},
    };
    for (const auto& c : cases) {
        SetUp();
        reloadEffect();
        playerCallsSinceLast();
        processState().settings.backgroundImage = c.path;
        screenFake().monitors = {{{0, 0, c.width, c.height}, true}};
        reloadEffect();
        // The old player leaves its window first, but is closed only after the new window has
        // opened and before its successor is created. The two therefore do not overlap, and the
        // new one gets id 2.
        EXPECT_EQ(playerCallsSinceLast(), joined({takenOut, "open mask2", "closeVideoPlayer 1"}, c.opened)) << c.what;
        EXPECT_EQ(processState().mask.videoPlayer, 2) << c.what;
    }
}

TEST_F(ReloadEffectVideo, AReloadThatGivesThePlayerNoWindowClosesIt) {
    const struct {
        const char* what;
        std::int32_t mode;
        std::int32_t displayMode;
        Calls expected;
    } cases[] = {
        {"a mode without video", 0, 1, {takenOut, "open mask2", "closeVideoPlayer 1"}},
        {"a picture mode", 3, 1, {takenOut, "open mask2", "closeVideoPlayer 1"}},
        {"no window opened", 5, 2, {takenOut, "closeVideoPlayer 1"}},
    };
    for (const auto& c : cases) {
        SetUp();
        reloadEffect();
        playerCallsSinceLast();
        processState().settings.effectMode = c.mode;
        processState().settings.displayMode = c.displayMode;
        reloadEffect();
        EXPECT_EQ(playerCallsSinceLast(), c.expected) << c.what;
        EXPECT_EQ(processState().mask.videoPlayer, 0) << c.what;
        reloadEffect();
        // The state's player id went to 0 with the close, so a further reload has no player to
        // close, and the log since the last clearing must not name it again.
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "closeVideoPlayer 1"), 0) << c.what << ": closed once";
    }
}

TEST(BackdropOpening, ModalOwnedOrNoneByDisplayMode) {
    const struct {
        std::int32_t displayMode;
        BackdropOpening expected;
    } cases[] = {
        {0, BackdropOpening::Modal}, {1, BackdropOpening::Owned}, {2, BackdropOpening::None},
        {-1, BackdropOpening::None}, {10, BackdropOpening::None},
    };
    // Owned is what the window log above calls modeless. The values tried besides 0 and 1 open
    // nothing, including 10, which merely starts with a 1.
    for (const auto& c : cases) EXPECT_EQ(backdropOpeningFor(c.displayMode), c.expected) << c.displayMode;
}

}  // namespace
}  // namespace duskpane
