// The video modes when the video cannot be had: a clip that is missing or no
// video leaves a black mask and a running program; a player library that is
// missing, or lacks a function the program calls, ends the program with a
// message that names the library and the function.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "app/host_ids.h"
#include "tests/e2e/current_test.h"
#include "tests/e2e/focus_desk.h"
#include "tests/e2e/picture_pixels.h"
#include "tests/e2e/recording_player_protocol.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/program_folder.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::folderOfThisProgram;
using test_support::saveScreenshot;
using test_support::topLevelWindowsOf;
using test_support::waitUntil;
using test_support::windowClass;
using test_support::windowTitle;

namespace {

constexpr RECT editorRect{200, 150, 800, 550};
constexpr DWORD settleMs = 15000;
// A clip that fails may fail late; the mask must stay black past that.
constexpr DWORD watchMs = 6000;
// "背景透明" 100 gives the video's window alpha 254: black over the desktop
// leaves each channel at most 1, and the compositor may round once more.
constexpr int darkest = 3;

// A message box the program shows, if any.
HWND messageBoxOf(DWORD processId) {
    for (HWND window : topLevelWindowsOf(processId)) {
        if (IsWindowVisible(window) && windowClass(window) == "#32770") return window;
    }
    return nullptr;
}

struct ClipCase {
    const char* name;
    int mode;
    bool fileExists;  // bytes that are no video, else no file at all
};

void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class UnplayableClip : public testing::TestWithParam<ClipCase> {
protected:
    // The first point of the mask, the editor and its edge left out, that is
    // not black; empty when every one is.
    std::string firstLitPoint() const {
        const ArgbPixels screen = captureScreen();
        for (int y = 4; y < desk.screenHeight - taskbarHeight; y += 23) {
            for (int x = 6; x < desk.screenWidth; x += 37) {
                if (x > editorRect.left - 12 && x < editorRect.right + 12 && y > editorRect.top - 12 &&
                    y < editorRect.bottom + 12) {
                    continue;
                }
                const std::uint32_t rgb = screen.at(x, y) & 0xFFFFFF;
                if ((rgb & 0xFF) > darkest || (rgb >> 8 & 0xFF) > darkest || (rgb >> 16) > darkest) {
                    char text[64];
                    std::snprintf(text, sizeof text, "%d,%d reads %06lX", x, y, static_cast<unsigned long>(rgb));
                    return text;
                }
            }
        }
        return std::string();
    }

    FocusDesk desk;
};

TEST_P(UnplayableClip, LeavesABlackMaskAndTheProgramRuns) {
    const ClipCase& c = GetParam();
    if (c.fileExists) {
        std::string noVideo(300000, '\0');
        for (std::size_t i = 0; i < noVideo.size(); ++i) noVideo[i] = static_cast<char>(i * 2654435761u >> 13);
        std::ofstream(desk.program.fileInFolder("背景.mp4"), std::ios::binary) << noVideo;
    }
    // A relative name: the program looks for it in its own folder.
    ASSERT_EQ(desk.start({{"背景效果", std::to_string(c.mode)}, {"背景图像", "背景.mp4"}, {"背景透明", "100"}}), "");
    const HWND editor = desk.openTarget(desk.apps, editorRect.left, editorRect.top, editorRect.right - editorRect.left,
                                        editorRect.bottom - editorRect.top, "Editor");
    ASSERT_NE(editor, nullptr) << "the helper could not open the editor";
    desk.apps.bringForward(editor);
    desk.findMasks();
    ASSERT_TRUE(waitUntil([&] { return desk.masksDirectlyBeneath(editor); }, settleMs))
        << "waited 15 s for the masks to lie directly beneath the editor";

    std::string lit;
    EXPECT_TRUE(waitUntil([&] { return (lit = firstLitPoint()).empty(); }, settleMs))
        << "waited 15 s for the mask to be black; " << lit;
    if (lit.empty()) waitUntil([&] { return !(lit = firstLitPoint()).empty(); }, watchMs, 500);
    saveScreenshot(currentTestName());
    EXPECT_EQ(lit, "") << "the mask showed something within " << watchMs / 1000 << " s of turning black";
    EXPECT_TRUE(desk.program.running());
    const HWND box = messageBoxOf(desk.program.processId());
    EXPECT_EQ(box, nullptr) << windowTitle(box) << " is shown";
}

const ClipCase clipCases[] = {
    {"MissingInVideoMask", 5, false},
    {"NoVideoInVideoMask", 5, true},
    {"MissingInVideoFrosted", 6, false},
    {"NoVideoInVideoFrosted", 6, true},
};

INSTANTIATE_TEST_SUITE_P(VideoFaultsE2E, UnplayableClip, testing::ValuesIn(clipCases),
                         [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// The library beside the program: none at all, or one that lacks a function.
struct LibraryCase {
    const char* name;
    const char* replacement;  // built beside the driver; nullptr removes the library
    const char* function;     // the one the message must name
    bool reload;              // the function is first called by a reload ("重载效果")
};

void PrintTo(const LibraryCase& c, std::ostream* out) { *out << c.name; }

class BrokenPlayerLibrary : public testing::TestWithParam<LibraryCase> {};

TEST_P(BrokenPlayerLibrary, EndsTheProgramWithAMessageNamingTheFunction) {
    const LibraryCase& c = GetParam();
    FocusDesk desk;
    const std::string library = desk.program.fileInFolder("APlayerCaller.dll");
    if (c.replacement) {
        // The replacement hands the calls it has on to the real library: a
        // player it makes is a real one, as a reload needs.
        ASSERT_TRUE(CopyFileA(library.c_str(), desk.program.fileInFolder(recordedPlayerLibrary).c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((folderOfThisProgram() + "\\" + c.replacement).c_str(), library.c_str(), FALSE))
            << c.replacement << " beside the driver";
    } else {
        DeleteFileA(library.c_str());
    }
    std::ofstream(desk.program.fileInFolder("clip.mp4"), std::ios::binary) << "no video";
    ASSERT_EQ(desk.start({{"背景效果", "5"}, {"背景图像", "clip.mp4"}}, c.reload), "");
    // Posted: the message box holds up the rebuild that shows it.
    if (c.reload) {
        ASSERT_TRUE(PostMessageA(desk.host, WM_COMMAND, commandReloadEffect, 0));
    }

    HWND box = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (box = messageBoxOf(desk.program.processId())) != nullptr; }, 30000))
        << "waited 30 s for a message box of the program";
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the text of a message box
    saveScreenshot(currentTestName());
    EXPECT_EQ(windowTitle(box), "Duskpane");
    EXPECT_EQ(std::string(text), std::string("无法加载 APlayerCaller.dll 中的函数 ") + c.function + "，程序将退出。");
    SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);

    DWORD exitCode = 0;
    ASSERT_TRUE(desk.program.waitForExit(15000, exitCode)) << "waited 15 s for the program to end after the message";
    EXPECT_EQ(exitCode, 1u);
}

const LibraryCase libraryCases[] = {
    {"Missing", nullptr, "APlayer_Create", false},
    {"WithoutOpen", "duskpane_player_without_open.dll", "APlayer_OpenA", false},
    {"WithoutSetWindow", "duskpane_player_without_set_window.dll", "APlayer_SetWindow", true},
};

INSTANTIATE_TEST_SUITE_P(VideoFaultsE2E, BrokenPlayerLibrary, testing::ValuesIn(libraryCases),
                         [](const testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace duskpane::e2e
