// Rebuilding the effect in a picture mode, as "重载效果" does, a hundred
// times: each rebuild finds the picture file written anew, so it prepares the
// picture again, and re-creates the backdrop window; it must leave nothing of
// the old ones behind in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/host_ids.h"
#include "tests/e2e/focus_desk.h"
#include "tests/e2e/picture_pixels.h"
#include "tests/e2e/process_resources.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::windowRectOf;

namespace {

constexpr int warmUpReloads = 5;
constexpr int backdropStrip = 120;
constexpr int measuredReloads = 100;
// Counted objects may wander by a few (a cached brush, a thread's handle).
constexpr DWORD objectAllowance = 3;
// Every rebuild draws the picture into a surface of the backdrop's size,
// about 0.9 MB here: one of them left behind per rebuild would come to 90 MB.
constexpr SIZE_T memoryAllowance = 24 * 1024 * 1024;

class PictureLeak : public testing::TestWithParam<int> {
protected:
    // The file's last write moved on by a second, as when it is saved again:
    // a rebuild then prepares the picture anew instead of keeping it.
    static void writtenAgain(const std::string& path) {
        HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        FILETIME written{};
        GetFileTime(file, nullptr, nullptr, &written);
        ULARGE_INTEGER later{{written.dwLowDateTime, written.dwHighDateTime}};
        later.QuadPart += 10'000'000;
        written = FILETIME{later.LowPart, later.HighPart};
        SetFileTime(file, nullptr, nullptr, &written);
        CloseHandle(file);
    }

    // Chooses "重载效果" as the tray menu does, and waits for the rebuild to end.
    bool reload(DWORD& elapsedMs) {
        const DWORD start = GetTickCount();
        DWORD_PTR result = 0;
        const bool done = SendMessageTimeoutA(desk.host, WM_COMMAND, commandReloadEffect, 0, SMTO_NORMAL, 60000,
                                              &result) != 0;
        elapsedMs = GetTickCount() - start;
        return done;
    }

    FocusDesk desk;
};

TEST_P(PictureLeak, AHundredRebuildsLeaveNothingBehind) {
    const int mode = GetParam();
    // A small picture of the user's: under emulation a built-in picture takes
    // a second or more to prepare, and the rebuild releases the same things.
    const std::string picture = desk.program.fileInFolder("picture.png");
    ASSERT_TRUE(writePictureFile(blockPicture(), PictureFormat::Png, picture));
    ASSERT_EQ(desk.start({{"背景效果", std::to_string(mode)}, {"背景图像", picture}}), "");
    const HWND firstBackdrop = desk.masks.backdrop;
    // A tall taskbar leaves a strip of screen to the backdrop, which every
    // rebuild measures afresh: drawing the picture over the whole screen
    // takes seconds under emulation, and what a rebuild releases does not
    // depend on the size.
    desk.shell.move(desk.taskbar, 0, backdropStrip, desk.screenWidth, desk.screenHeight - backdropStrip);
    DWORD elapsed = 0;
    for (int i = 0; i < warmUpReloads; ++i) {
        writtenAgain(picture);
        ASSERT_TRUE(reload(elapsed)) << "a rebuild took over 60 s";
    }
    const ProcessResources before = sampleResources(desk.program.processId());

    DWORD slowest = 0, total = 0;
    for (int i = 0; i < measuredReloads; ++i) {
        writtenAgain(picture);
        ASSERT_TRUE(reload(elapsed)) << "rebuild " << i + 1 << " took over 60 s";
        slowest = std::max(slowest, elapsed);
        total += elapsed;
    }
    const ProcessResources after = sampleResources(desk.program.processId());
    std::printf("[ figures  ] mode %d, after %d rebuilds: %s\n", mode, warmUpReloads, describe(before).c_str());
    std::printf("[ figures  ] mode %d, after %d more:     %s\n", mode, measuredReloads, describe(after).c_str());
    std::printf("[ figures  ] mode %d, a rebuild took %lu ms on average, %lu ms at most\n", mode,
                total / measuredReloads, slowest);

    // Each rebuild made a new backdrop window, and that one shows.
    desk.findMasks();
    EXPECT_NE(desk.masks.backdrop, firstBackdrop);
    EXPECT_TRUE(IsWindowVisible(desk.masks.backdrop));
    EXPECT_TRUE(sameRect(windowRectOf(desk.masks.backdrop), 0, 0, desk.screenWidth, backdropStrip))
        << "the backdrop should cover the strip above the tall taskbar";
    ASSERT_TRUE(desk.program.running());

    // Where no commit charge is told, the working set stands in for it.
    const SIZE_T memoryBefore = before.privateBytes ? before.privateBytes : before.workingSet;
    const SIZE_T memoryAfter = before.privateBytes ? after.privateBytes : after.workingSet;
    ASSERT_GT(memoryBefore, 0u) << "no memory figure to compare";
    EXPECT_LE(after.gdiObjects, before.gdiObjects + objectAllowance);
    EXPECT_LE(after.userObjects, before.userObjects + objectAllowance);
    EXPECT_LE(after.handles, before.handles + objectAllowance);
    EXPECT_LE(after.listedHandles, before.listedHandles + objectAllowance);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_LT(memoryAfter, memoryBefore + memoryAllowance);
}

INSTANTIATE_TEST_SUITE_P(PictureModesE2E, PictureLeak, testing::Values(3, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 3 ? std::string("ImageMask") : std::string("ImageFrosted");
                         });

}  // namespace
}  // namespace duskpane::e2e
