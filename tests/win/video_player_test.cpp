// APlayerCaller.dll as the program uses it: loaded by path from beside the
// test program, its functions found by their plain names, playing real clips
// (made by tools/make_test_clips.sh) into a real window, watched on the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/aplayer_api.h"
#include "tests/win/clip_resume.h"
#include "tests/support/message_pump.h"
#include "tests/support/program_folder.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screenshot.h"
#include "tests/win/temp_folder.h"

namespace duskpane {
namespace {

using test_support::captureScreen;
using test_support::changedPixelsOver;
using test_support::folderOfThisProgram;
using test_support::pumpMessagesFor;
using test_support::saveScreenshot;
using testing_win::readFileBytes;
using testing_win::TempFolder;
using testing_win::writeFileBytes;

// 0x00RRGGBB per pixel, rows from the top.
using Pixels = std::vector<std::uint32_t>;

Pixels screenPixels(const RECT& area) { return captureScreen(area).pixels; }

// Clearly brighter than black: the sum of the channels above 48.
bool isLit(std::uint32_t pixel) { return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) > 48; }

int litPixels(const Pixels& pixels) {
    int count = 0;
    for (const auto pixel : pixels) count += isLit(pixel);
    return count;
}

std::string clipPath(const std::string& name) { return folderOfThisProgram() + "\\test-data\\" + name; }

template <typename Function>
Function lookUp(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

struct PlayerLibrary {
    HMODULE module = nullptr;
    APlayerCreateFunction create = nullptr;
    APlayerSetVolumeFunction setVolume = nullptr;
    APlayerSetConfigFunction setConfig = nullptr;
    APlayerOpenFunction open = nullptr;
    APlayerControlFunction play = nullptr;
    APlayerControlFunction pause = nullptr;
    APlayerControlFunction close = nullptr;
    APlayerSetWindowFunction setWindow = nullptr;

    bool complete() const { return create && setVolume && setConfig && open && play && pause && close && setWindow; }
};

// Loaded once and kept, as the program keeps it.
const PlayerLibrary& playerLibrary() {
    static const PlayerLibrary library = [] {
        PlayerLibrary loaded;
        loaded.module = LoadLibraryA((folderOfThisProgram() + "\\APlayerCaller.dll").c_str());
        loaded.create = lookUp<APlayerCreateFunction>(loaded.module, "APlayer_Create");
        loaded.setVolume = lookUp<APlayerSetVolumeFunction>(loaded.module, "APlayer_SetVolume");
        loaded.setConfig = lookUp<APlayerSetConfigFunction>(loaded.module, "APlayer_SetConfigA");
        loaded.open = lookUp<APlayerOpenFunction>(loaded.module, "APlayer_OpenA");
        loaded.play = lookUp<APlayerControlFunction>(loaded.module, "APlayer_Play");
        loaded.pause = lookUp<APlayerControlFunction>(loaded.module, "APlayer_Pause");
        loaded.close = lookUp<APlayerControlFunction>(loaded.module, "APlayer_Close");
        loaded.setWindow = lookUp<APlayerSetWindowFunction>(loaded.module, "APlayer_SetWindow");
        return loaded;
    }();
    return library;
}

RECT offsetRect(const RECT& rect, int x, int y) {
    return {rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
}

// A black top-level window standing in for a mask window, topmost so that
// the screen shows it unobstructed.
class TestWindow {
public:
    explicit TestWindow(const RECT& place) : place_(place) {
        static const ATOM windowClass = [] {
            WNDCLASSA description{};
            description.lpfnWndProc = &TestWindow::procedure;
            description.hInstance = GetModuleHandleA(nullptr);
            description.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            description.lpszClassName = "DuskpaneVideoTestWindow";
            return RegisterClassA(&description);
        }();
        window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, MAKEINTATOM(windowClass), "video test",
                                  WS_POPUP | WS_VISIBLE, place.left, place.top, place.right - place.left,
                                  place.bottom - place.top, nullptr, nullptr, GetModuleHandleA(nullptr), this);
        UpdateWindow(window_);
        pumpMessagesFor(300);  // mapped and painted on the X screen
    }
    ~TestWindow() {
        if (IsWindow(window_)) DestroyWindow(window_);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND get() const { return window_; }
    std::int32_t id() const { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window_)); }
    const RECT& place() const { return place_; }
    // A rectangle given in window coordinates, on the screen.
    RECT onScreen(const RECT& inside) const { return offsetRect(inside, place_.left, place_.top); }

    std::function<void()> onDestroy;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_DESTROY && self && self->onDestroy) self->onDestroy();
        return DefWindowProcA(window, message, wParam, lParam);
    }

    RECT place_;
    HWND window_ = nullptr;
};

const RECT windowPlace{200, 150, 520, 390};
// Where the player draws, in window coordinates: away from the window's edges,
// so that a video drawn at the wrong place or size shows in the margin.
const RECT playerArea{40, 30, 240, 180};

std::int32_t createPlayer(const TestWindow& window, const RECT& area = playerArea) {
    return playerLibrary().create(window.id(), area.left, area.top, area.right - area.left,
                                  area.bottom - area.top, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
}

// The calls the program makes after creating its player.
std::int32_t openLikeTheProgram(std::int32_t player, const char* path) {
    const PlayerLibrary& library = playerLibrary();
    library.setVolume(player, 0);
    library.setConfig(player, 119, "1");
    return library.open(player, path);
}

int areaPixelCount(const RECT& area) { return (area.right - area.left) * (area.bottom - area.top); }

// The clips change every pixel from one frame to the next; a tenth of the
// area changing between two looks two seconds apart is far beyond noise and
// far below a playing clip.
bool isMoving(const RECT& screenArea) {
    return changedPixelsOver(screenArea, 2000) > areaPixelCount(screenArea) / 10;
}

// Media Foundation's notifications come through this thread's queue, as they
// do in the program's message loop, so every wait pumps it. A look at the
// screen every 100 ms leaves the machine to the clip.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    return test_support::pumpUntil(done, timeoutMs, 100);
}

// A clip is showing when nearly all of the area is lit (the clips have no
// black in them).
bool isShowing(const RECT& screenArea) {
    return litPixels(screenPixels(screenArea)) > areaPixelCount(screenArea) * 95 / 100;
}

// How long a clip may take to show after opening. Seen in the test bed, where
// 32-bit Wine runs under qemu-user: 20 to 35 s (65 s while GStreamer still
// builds its plug-in registry).
constexpr DWORD startTimeout = 120000;
// There too, frames come about four times slower than the clip's rate and
// Wine's pipeline pauses by itself now and then for a few seconds: a clip
// counts as playing when it moves within this time.
constexpr DWORD moveTimeout = 20000;

bool keepsMoving(const RECT& screenArea) { return pumpUntil([&] { return isMoving(screenArea); }, moveTimeout); }

// How long a paused clip may go on showing frames already decoded.
constexpr DWORD pauseTimeout = 60000;

// Waits until the area has not changed for stillFor, at most timeout; gives
// the time of its last change, or 0 when it kept changing.
ULONGLONG lastChangeBeforeStill(const RECT& screenArea, DWORD stillFor, DWORD timeout) {
    const ULONGLONG end = GetTickCount64() + timeout;
    Pixels last = screenPixels(screenArea);
    ULONGLONG lastChange = GetTickCount64();
    while (GetTickCount64() < end) {
        pumpMessagesFor(250);
        Pixels now = screenPixels(screenArea);
        if (test_support::differingPixels(last, now) != 0) {
            lastChange = GetTickCount64();
            last = std::move(now);
        } else if (GetTickCount64() - lastChange >= stillFor) {
            return lastChange;
        }
    }
    return 0;
}

class VideoPlayerLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(playerLibrary().module, nullptr) << "APlayerCaller.dll beside the test program";
        ASSERT_TRUE(playerLibrary().complete()) << "every function under its plain name";
    }
    const PlayerLibrary& library = playerLibrary();
};

TEST_F(VideoPlayerLibrary, ExportsOnlyPlainNames) {
    for (const char* decorated : {"_APlayer_Create@52", "APlayer_Create@52", "_APlayer_Close@4", "APlayer_Close@4",
                                  "_APlayer_SetWindow@16", "APlayer_SetWindow@16"}) {
        EXPECT_EQ(GetProcAddress(library.module, decorated), nullptr) << decorated;
    }
}

TEST_F(VideoPlayerLibrary, CreateRefusesWhatCannotShowAVideo) {
    const TestWindow window(windowPlace);
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    const struct {
        const char* what;
        std::int32_t window;
        RECT area;
    } cases[] = {
        {"no window", 0, playerArea},
        {"a destroyed window", static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(gone)), playerArea},
        {"no width", window.id(), {40, 30, 40, 180}},
        {"a negative height", window.id(), {40, 30, 240, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(library.create(c.window, c.area.left, c.area.top, c.area.right - c.area.left,
                                 c.area.bottom - c.area.top, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
                  0)
            << c.what;
    }
    EXPECT_EQ(GetWindow(window.get(), GW_CHILD), nullptr) << "nothing is left in the window after a refusal";
}

TEST_F(VideoPlayerLibrary, ZeroUnknownAndClosedHandlesDoNothing) {
    const TestWindow window(windowPlace);
    const std::int32_t player = createPlayer(window);
    ASSERT_NE(player, 0);
    // A file that is not there: its failure arrives after the close. (Wine's
    // MFPlay does not shut its media session down when told to, so every clip
    // played leaves threads behind in this process: the tests play no more
    // clips than they need.)
    ASSERT_EQ(openLikeTheProgram(player, clipPath("missing.mp4").c_str()), 1);
    ASSERT_EQ(library.close(player), 1);
    for (const std::int32_t handle : {0, -1, INT32_MIN, INT32_MAX, player, player + 1, player + 1000}) {
        EXPECT_EQ(library.setVolume(handle, 0), 0) << handle;
        EXPECT_EQ(library.setConfig(handle, 119, "1"), 0) << handle;
        EXPECT_EQ(library.open(handle, clipPath("clip-h264.mp4").c_str()), 0) << handle;
        EXPECT_EQ(library.play(handle), 0) << handle;
        EXPECT_EQ(library.pause(handle), 0) << handle;
        EXPECT_EQ(library.close(handle), 0) << handle;
        EXPECT_EQ(library.setWindow(handle, window.id(), 0, 0), 0) << handle;
    }
    // Notifications queued for the closed player arrive now and must find nothing.
    pumpMessagesFor(1500);
    const RECT area = window.onScreen(playerArea);
    EXPECT_EQ(litPixels(screenPixels(area)), 0) << "a closed player draws nothing";
    EXPECT_EQ(GetWindow(window.get(), GW_CHILD), nullptr) << "a closed player leaves nothing in the window";
}

TEST_F(VideoPlayerLibrary, ConfigurationItem119TakesOneAndZero) {
    const TestWindow window(windowPlace);
    const std::int32_t player = createPlayer(window);
    ASSERT_NE(player, 0);
    const struct {
        std::int32_t item;
        const char* value;
        std::int32_t expected;
    } cases[] = {{119, "1", 1}, {119, "0", 1}, {119, "yes", 0}, {119, nullptr, 0}, {120, "1", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(library.setConfig(player, c.item, c.value), c.expected) << c.item << " " << (c.value ? c.value : "");
    }
    EXPECT_EQ(library.close(player), 1);
}

class ClipPlayback : public VideoPlayerLibrary, public ::testing::WithParamInterface<const char*> {};

// Opened like the program opens it, the clip plays at once; muting (E_NOTIMPL
// under Wine) must not stop it.
void expectPlaying(const RECT& area) {
    ASSERT_TRUE(pumpUntil([&] { return isShowing(area); }, startTimeout)) << "the clip to show in its area";
    // Wine's pipeline stalls now and then for a few seconds under emulation.
    EXPECT_TRUE(keepsMoving(area)) << "frames to change while playing";
}

// Paused early in the clip: under Wine a clip paused just before its end was
// seen not to go on when played again.
void expectPauseHolds(const PlayerLibrary& library, std::int32_t player, const RECT& area) {
    EXPECT_EQ(library.pause(player), 1);
    EXPECT_EQ(library.pause(player), 1);
    // Frames already on their way still arrive for a while under emulation.
    // A playing clip stalls for a few seconds now and then: still means still for longer.
    EXPECT_NE(lastChangeBeforeStill(area, 6000, pauseTimeout), 0u) << "the paused clip to stand still for 6 s";
    EXPECT_TRUE(isShowing(area)) << "a paused clip keeps its frame";
    EXPECT_EQ(library.pause(player), 1);
    EXPECT_EQ(changedPixelsOver(area, 2000), 0) << "pause while paused changes nothing";
}

TEST_P(ClipPlayback, FillsItsAreaPlaysAndPauses) {
    const TestWindow window(windowPlace);
    const RECT area = window.onScreen(playerArea);
    const std::int32_t player = createPlayer(window);
    ASSERT_NE(player, 0);
    ASSERT_EQ(openLikeTheProgram(player, clipPath(GetParam()).c_str()), 1);
    ASSERT_NO_FATAL_FAILURE(expectPlaying(area));

    // Only the area given to Create is drawn: the rest of the window stays black.
    saveScreenshot(window.place(), std::string("video-player-") + GetParam());
    const Pixels whole = screenPixels(window.place());
    const int windowWidth = window.place().right - window.place().left;
    int litOutside = 0;
    for (int y = 0; y < window.place().bottom - window.place().top; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const bool nearArea = x >= playerArea.left - 1 && x <= playerArea.right && y >= playerArea.top - 1 &&
                                  y <= playerArea.bottom;
            if (!nearArea) litOutside += isLit(whole[y * windowWidth + x]);
        }
    }
    EXPECT_EQ(litOutside, 0) << "pixels drawn outside the player's area";

    expectPauseHolds(library, player, area);

    EXPECT_EQ(library.close(player), 1);
    pumpMessagesFor(500);
    EXPECT_EQ(GetWindow(window.get(), GW_CHILD), nullptr) << "closing releases what was put into the window";
    EXPECT_EQ(litPixels(screenPixels(area)), 0) << "a closed player leaves the window black";
}

// Resuming, with the format the program's own tests play.
TEST_F(VideoPlayerLibrary, APausedClipPlaysOnWhenPlayedAgain) {
    const TestWindow window(windowPlace);
    const RECT area = window.onScreen(playerArea);
    const std::int32_t player = createPlayer(window);
    ASSERT_NE(player, 0);
    ASSERT_EQ(openLikeTheProgram(player, clipPath("clip-h264.mp4").c_str()), 1);
    ASSERT_NO_FATAL_FAILURE(expectPlaying(area));
    expectPauseHolds(library, player, area);

    EXPECT_EQ(library.play(player), 1);
    const bool resumed =
        testing_win::expectClipResumes([&](DWORD timeoutMs) { return pumpUntil([&] { return isMoving(area); }, timeoutMs); });
    EXPECT_EQ(library.play(player), 1);
    EXPECT_EQ(library.play(player), 1);
    if (resumed) {
        const bool keptMoving = keepsMoving(area);
        if (testing_win::runningUnderWine()) {
            // Wine's media session also stalls by itself after a resume now and
            // then, with no request in between: reported, not judged, there.
            RecordProperty("kept_moving_under_wine", keptMoving ? "yes" : "no");
        } else {
            EXPECT_TRUE(keptMoving) << "play while playing keeps playing";
        }
    }
    EXPECT_EQ(library.close(player), 1);
}

// The formats ffmpeg makes that Media Foundation plays here without any codec
// of ours.
INSTANTIATE_TEST_SUITE_P(Formats, ClipPlayback,
                         ::testing::Values("clip-h264.mp4", "clip-wmv2.wmv", "clip-mpeg1.mpg", "clip-mjpeg.avi",
                                           "clip-xvid.avi"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// Under Wine 10 the video renderer can deadlock on its own two locks: the
// thread that tells it of a clock change holds the renderer's lock and waits
// for the presenter's, while the presenter, mixing a frame, holds its own and
// waits for the renderer's. A looping clip's clock stops and starts at every
// end, so now and then it stands still for good, and closing it never
// returns (about once in fifteen runs on a busy 2-core machine). Whether a
// clip that stopped is stuck so: its close, asked on a thread of its own, has
// not returned after 30 s. The stuck threads would hold up the end of the
// process too, so it then ends as soon as its report is written.
using CloseRequest = std::pair<const PlayerLibrary*, std::int32_t>;

DWORD WINAPI closeOnItsOwnThread(LPVOID parameter) {
    const std::unique_ptr<CloseRequest> request(static_cast<CloseRequest*>(parameter));
    request->first->close(request->second);
    return 0;
}

bool rendererStuckClosing(const PlayerLibrary& library, std::int32_t player) {
    auto* request = new CloseRequest(&library, player);
    const HANDLE thread = CreateThread(nullptr, 0, closeOnItsOwnThread, request, 0, nullptr);
    if (thread == nullptr) {
        delete request;
        return false;
    }
    const bool returned = pumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 30000);
    CloseHandle(thread);
    if (!returned) {
        std::atexit([] { TerminateProcess(GetCurrentProcess(), testing::UnitTest::GetInstance()->Passed() ? 0 : 1); });
    }
    return !returned;
}

TEST_F(VideoPlayerLibrary, LoopsAtTheEndUnlessItem119SaysZero) {
    const TestWindow window(windowPlace);
    const RECT area = window.onScreen(playerArea);
    const auto openClip = [&](const char* loop) {
        const std::int32_t player = createPlayer(window);
        library.setVolume(player, 0);
        library.setConfig(player, 119, loop);
        library.open(player, clipPath("clip-mpeg1.mpg").c_str());
        return player;
    };

    // Told not to loop, the clip stops for good; how long it played tells how
    // fast this machine plays it. Wine's own pauses (see moveTimeout) last
    // under ten seconds, so standing still for fifteen means stopped.
    const std::int32_t once = openClip("0");
    ASSERT_NE(once, 0);
    ASSERT_TRUE(pumpUntil([&] { return isShowing(area); }, startTimeout)) << "the clip to show";
    const ULONGLONG shown = GetTickCount64();
    const ULONGLONG stopped = lastChangeBeforeStill(area, 15000, startTimeout);
    ASSERT_NE(stopped, 0u) << "a clip told not to loop to stop at its end";
    const auto playedFor = static_cast<DWORD>(stopped - shown);
    EXPECT_TRUE(isShowing(area)) << "the last frame stays shown";
    EXPECT_EQ(library.close(once), 1);

    // Told to loop, the same clip is still playing half as long again after that.
    const std::int32_t looping = openClip("1");
    ASSERT_NE(looping, 0);
    ASSERT_TRUE(pumpUntil([&] { return isShowing(area); }, startTimeout)) << "the clip to show again";
    pumpMessagesFor(playedFor + playedFor / 2);
    if (!keepsMoving(area)) {
        if (testing_win::runningUnderWine() && rendererStuckClosing(library, looping)) {
            GTEST_SKIP() << "Wine's video renderer deadlocked as the clip looped (its close hung for 30 s): the loop "
                            "went unjudged";
        }
        FAIL() << "a looping clip goes on past its end (it ended after " << playedFor << " ms)";
    }
    EXPECT_EQ(library.close(looping), 1);
}

TEST_F(VideoPlayerLibrary, AFileThatCannotBePlayedLeavesItsAreaBlack) {
    const TempFolder folder;
    const std::string noVideo = folder.file("no-video.mp4");
    writeFileBytes(noVideo, std::string(4096, '\x5A'));
    const std::string truncated = folder.file("truncated.mp4");
    writeFileBytes(truncated, readFileBytes(clipPath("clip-h264.mp4")).substr(0, 1500));
    const std::string missing = folder.file("missing.mp4");
    const struct {
        const char* what;
        const char* path;
    } cases[] = {
        {"a missing file", missing.c_str()}, {"bytes that are no video", noVideo.c_str()},
        {"a truncated clip", truncated.c_str()}, {"a folder", folder.path().c_str()},
        {"an empty path", ""}, {"no path", nullptr},
    };
    constexpr int caseCount = sizeof cases / sizeof cases[0];
    // One area per case side by side in one window, all waited for at once.
    const TestWindow window({100, 150, 100 + 10 + caseCount * 110, 270});
    const auto caseArea = [](int index) { return RECT{10 + index * 110, 10, 110 + index * 110, 110}; };

    // A good clip first tells how long this machine takes to show one.
    const ULONGLONG opened = GetTickCount64();
    const std::int32_t good = createPlayer(window, caseArea(0));
    ASSERT_NE(good, 0);
    ASSERT_EQ(openLikeTheProgram(good, clipPath("clip-h264.mp4").c_str()), 1);
    ASSERT_TRUE(pumpUntil([&] { return isShowing(window.onScreen(caseArea(0))); }, startTimeout))
        << "a good clip to show first";
    const auto showTime = static_cast<DWORD>(GetTickCount64() - opened);
    EXPECT_EQ(library.close(good), 1);

    std::int32_t players[caseCount] = {};
    for (int i = 0; i < caseCount; ++i) {
        players[i] = createPlayer(window, caseArea(i));
        ASSERT_NE(players[i], 0) << cases[i].what;
        openLikeTheProgram(players[i], cases[i].path);
    }
    // Twice as long as the good clip took: by then any of them would show.
    pumpMessagesFor(std::max<DWORD>(2 * showTime, 3000));
    for (int i = 0; i < caseCount; ++i) {
        EXPECT_EQ(library.play(players[i]), 1) << cases[i].what;
        EXPECT_EQ(library.pause(players[i]), 1) << cases[i].what;
        EXPECT_EQ(library.play(players[i]), 1) << cases[i].what;
    }
    pumpMessagesFor(500);
    for (int i = 0; i < caseCount; ++i) {
        EXPECT_EQ(litPixels(screenPixels(window.onScreen(caseArea(i)))), 0) << cases[i].what << " leaves its area black";
        EXPECT_EQ(library.close(players[i]), 1) << cases[i].what;
    }
}

TEST_F(VideoPlayerLibrary, OpeningAgainReplacesTheFile) {
    const TestWindow window(windowPlace);
    const RECT area = window.onScreen(playerArea);
    const std::int32_t player = createPlayer(window);
    ASSERT_NE(player, 0);
    const TempFolder folder;
    const std::string noVideo = folder.file("no-video.avi");
    writeFileBytes(noVideo, std::string(4096, '\x5A'));

    ASSERT_EQ(openLikeTheProgram(player, clipPath("clip-mpeg1.mpg").c_str()), 1);
    ASSERT_TRUE(pumpUntil([&] { return isShowing(area); }, startTimeout)) << "the first clip to show";
    library.pause(player);

    library.open(player, noVideo.c_str());
    EXPECT_TRUE(pumpUntil([&] { return litPixels(screenPixels(area)) == 0; }, startTimeout))
        << "a file that cannot be played to take the place of the last one";

    ASSERT_EQ(library.open(player, clipPath("clip-h264.mp4").c_str()), 1);
    EXPECT_TRUE(pumpUntil([&] { return isShowing(area); }, startTimeout))
        << "a good file after a bad one to show, playing though the last one was paused";
    EXPECT_TRUE(keepsMoving(area)) << "a newly opened file plays";
    EXPECT_EQ(library.close(player), 1);
}

TEST_F(VideoPlayerLibrary, TheWindowMayGoWhileItsPlayerPlays) {
    // The program closes the player from the window's destroy handler; a
    // window destroyed first must not make the later close crash either.
    for (const bool closeWhileDestroying : {true, false}) {
        std::int32_t player = 0;
        std::int32_t closeResult = -1;
        {
            TestWindow window(windowPlace);
            const RECT area = window.onScreen(playerArea);
            player = createPlayer(window);
            ASSERT_NE(player, 0);
            ASSERT_EQ(openLikeTheProgram(player, clipPath("clip-h264.mp4").c_str()), 1);
            ASSERT_TRUE(pumpUntil([&] { return isShowing(area); }, startTimeout)) << "the clip to show";
            if (closeWhileDestroying) window.onDestroy = [&] { closeResult = library.close(player); };
        }
        pumpMessagesFor(1000);
        if (closeWhileDestroying) {
            EXPECT_EQ(closeResult, 1) << "closed from the destroy handler";
            EXPECT_EQ(library.close(player), 0) << "already closed";
        } else {
            EXPECT_EQ(library.play(player), 1) << "a player whose window is gone still answers";
            EXPECT_EQ(library.close(player), 1) << "closed after its window";
        }
        pumpMessagesFor(1000);
    }
}

TEST_F(VideoPlayerLibrary, APlayerTakenOutOfItsWindowPlaysOnInTheNext) {
    std::int32_t player = 0;
    std::int32_t takenOut = -1;
    {
        TestWindow first(windowPlace);
        const RECT area = first.onScreen(playerArea);
        player = createPlayer(first);
        ASSERT_NE(player, 0);
        ASSERT_EQ(openLikeTheProgram(player, clipPath("clip-h264.mp4").c_str()), 1);
        ASSERT_TRUE(pumpUntil([&] { return isShowing(area); }, startTimeout)) << "the clip to show";
        // As the program does it: from the destroy handler of the window.
        first.onDestroy = [&] { takenOut = library.setWindow(player, 0, 0, 0); };
    }
    EXPECT_EQ(takenOut, 1) << "taken out of the window being destroyed";
    pumpMessagesFor(500);
    EXPECT_EQ(library.play(player), 1) << "the player outlives its window";

    // Elsewhere on the screen and at another place in the window; the size stays.
    const TestWindow next({560, 150, 940, 450});
    const RECT nextArea{120, 90, 120 + playerArea.right - playerArea.left, 90 + playerArea.bottom - playerArea.top};
    EXPECT_EQ(library.setWindow(player, next.id(), nextArea.left, nextArea.top), 1);
    const RECT area = next.onScreen(nextArea);
    EXPECT_NE(GetWindow(next.get(), GW_CHILD), nullptr) << "the player's window moved into the next window";
    EXPECT_TRUE(pumpUntil([&] { return isShowing(area); }, startTimeout)) << "the clip to show in the next window";
    EXPECT_TRUE(keepsMoving(area)) << "the clip plays on in the next window";
    saveScreenshot(next.place(), "video-player-moved");
    EXPECT_EQ(litPixels(screenPixels(next.onScreen({0, 0, 100, 80}))), 0) << "drawn only at the place it was given";

    // Refused, and left where it is.
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(library.setWindow(player, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(gone)), 0, 0), 0)
        << "a destroyed window";
    // Looked at, not watched for movement: this far into a looping clip Wine's
    // pipeline was seen to stop by itself, with no call in between.
    pumpMessagesFor(500);
    EXPECT_NE(GetWindow(next.get(), GW_CHILD), nullptr) << "a refused move leaves the player where it was";
    EXPECT_TRUE(isShowing(area)) << "a refused move leaves the clip showing where it was";

    EXPECT_EQ(library.close(player), 1);
    pumpMessagesFor(500);
    EXPECT_EQ(GetWindow(next.get(), GW_CHILD), nullptr) << "closing releases what was moved into the window";
    EXPECT_EQ(library.setWindow(player, next.id(), 0, 0), 0) << "a closed player";
}

TEST_F(VideoPlayerLibrary, APlayerWhoseWindowWentWithoutItCannotMove) {
    const TestWindow next(windowPlace);
    std::int32_t player = 0;
    {
        const TestWindow first({600, 150, 920, 390});
        player = createPlayer(first);
        ASSERT_NE(player, 0);
    }
    pumpMessagesFor(200);
    EXPECT_EQ(library.setWindow(player, next.id(), 0, 0), 0);
    EXPECT_EQ(GetWindow(next.get(), GW_CHILD), nullptr);
    EXPECT_EQ(library.close(player), 1);
}

}  // namespace
}  // namespace duskpane
