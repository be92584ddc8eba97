// Reloading a video mode, as "重载效果" does, twenty times: the player of the
// clip moves into each new mask window instead of being made anew, so what
// the program holds stays as it was after the first few reloads, and the clip
// plays on in the newest window until the program quits and closes it.
//
// Wine 10's media session keeps its threads and memory after its player is
// shut down: with a player per rebuild the program grew by one to two
// megabytes per reload here, and over a hundred reloads by dozens of threads,
// until Wine could start no more. The figures catch that under Wine; the
// calls that reach the library (through the recording stand-in) catch a new
// player anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/host_ids.h"
#include "tests/e2e/process_resources.h"
#include "tests/e2e/recorded_player_desk.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/screenshot.h"

namespace duskpane::e2e {

using test_support::saveScreenshot;
using test_support::waitUntil;

namespace {

constexpr int warmUpReloads = 3;
constexpr int measuredReloads = 20;
// A clip moved within a second of the masks showing here, and within a second
// of the last rebuild; where 32-bit Wine runs under qemu-user a first frame
// takes half a minute.
constexpr DWORD firstFrameTimeoutMs = 60000;
constexpr DWORD movingAgainTimeoutMs = 30000;
constexpr DWORD settleTimeoutMs = 20000;
// Wine's pipeline was seen to end a thread of its own between two samples.
constexpr DWORD threadAllowance = 2;
// A player per rebuild cost 21 MB over these twenty reloads; one player, 0.1 MB.
constexpr SIZE_T memoryAllowance = 8 * 1024 * 1024;

class VideoReloadE2E : public RecordedPlayerDesk {
protected:
    // Chooses "重载效果" as the tray menu does, and waits for the rebuild to end.
    bool reload() {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(desk.host, WM_COMMAND, commandReloadEffect, 0, SMTO_NORMAL, 30000, &result) != 0;
    }

    bool movesWithin(DWORD timeoutMs) const {
        return waitUntil([&] { return changeOverTime() > 1000; }, timeoutMs);
    }

    std::vector<PlayerCall> callsOf(const std::string& function) const {
        std::vector<PlayerCall> found;
        for (const PlayerCall& call : playerCalls()) {
            if (call.function == function) found.push_back(call);
        }
        return found;
    }
};

TEST_F(VideoReloadE2E, TwentyReloadsKeepOnePlayerPlayingInTheNewestWindowAndTheProgramFlatUntilQuit) {
    ASSERT_EQ(desk.start({{"背景效果", "5"}, {"背景图像", clipPath()}, {"背景透明", "100"}}), "");
    const HWND firstBackdrop = desk.masks.backdrop;

    DWORD start = GetTickCount();
    ASSERT_TRUE(movesWithin(firstFrameTimeoutMs))
        << "waited " << firstFrameTimeoutMs / 1000 << " s for the clip to move in the mask";
    std::printf("[ figures  ] the clip moved %lu ms after the masks showed\n", GetTickCount() - start);

    for (int i = 0; i < warmUpReloads; ++i) ASSERT_TRUE(reload()) << "a rebuild took over 30 s";
    ASSERT_TRUE(movesWithin(movingAgainTimeoutMs)) << "waited for the clip to move again after the warm-up reloads";
    // Wine's media pipeline starts its threads and windows at its own pace:
    // under emulation it was seen at 6 threads after the warm-up and 11 soon
    // after. The figures to compare against are those of two samples a second
    // apart that agree.
    ProcessResources before = sampleResources(desk.program.processId());
    waitUntil(
        [&] {
            const ProcessResources now = sampleResources(desk.program.processId());
            const bool settled = now.threads == before.threads && now.windows == before.windows;
            before = now;
            return settled;
        },
        settleTimeoutMs, 1000);

    start = GetTickCount();
    for (int i = 0; i < measuredReloads; ++i) ASSERT_TRUE(reload()) << "rebuild " << i + 1 << " took over 30 s";
    std::printf("[ figures  ] %d rebuilds took %lu ms\n", measuredReloads, GetTickCount() - start);
    start = GetTickCount();
    const bool moving = movesWithin(movingAgainTimeoutMs);
    desk.findMasks();
    saveScreenshot("VideoReloadE2E-after-reloads");
    EXPECT_TRUE(moving) << "waited " << movingAgainTimeoutMs / 1000 << " s for the clip to move in the newest window";
    if (moving) std::printf("[ figures  ] it moved %lu ms after the last rebuild\n", GetTickCount() - start);
    const ProcessResources after = sampleResources(desk.program.processId());
    std::printf("[ figures  ] after %d rebuilds:  %s\n", warmUpReloads, describe(before).c_str());
    std::printf("[ figures  ] after %d more:      %s\n", measuredReloads, describe(after).c_str());
    ASSERT_TRUE(desk.program.running());

    // The newest backdrop holds the picture: the player's own window is its child.
    EXPECT_NE(desk.masks.backdrop, firstBackdrop) << "each rebuild makes a new backdrop";
    EXPECT_NE(FindWindowExA(desk.masks.backdrop, nullptr, "APlayerVideoSurface", nullptr), nullptr)
        << "the player's window is not in the newest backdrop";

    const auto creates = callsOf("Create");
    const auto moves = callsOf("SetWindow");
    ASSERT_FALSE(creates.empty()) << "no player was made";
    EXPECT_EQ(creates.size(), 1u) << "one player for the clip, whatever the rebuilds";
    EXPECT_EQ(callsOf("Close").size(), 0u) << "the player was closed during a rebuild";
    // Out of each old window and into each new one.
    EXPECT_EQ(moves.size(), 2u * (warmUpReloads + measuredReloads));
    const auto refused = std::count_if(moves.begin(), moves.end(), [](const PlayerCall& m) { return m.result != 1; });
    const auto ofAnother = std::count_if(moves.begin(), moves.end(),
                                         [&](const PlayerCall& m) { return m.player != creates.front().player; });
    EXPECT_EQ(refused, 0) << "moves the library refused";
    EXPECT_EQ(ofAnother, 0) << "moves of a player other than the first";

    // Where no commit charge is told, the working set stands in for it.
    const SIZE_T memoryBefore = before.privateBytes ? before.privateBytes : before.workingSet;
    const SIZE_T memoryAfter = before.privateBytes ? after.privateBytes : after.workingSet;
    ASSERT_GT(memoryBefore, 0u) << "no memory figure to compare";
    EXPECT_LE(after.threads, before.threads + threadAllowance);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_LE(after.listedHandles, before.listedHandles + 3);
    EXPECT_LT(memoryAfter, memoryBefore + memoryAllowance);

    // Quitting takes the player out of the last window and then closes it.
    ASSERT_TRUE(PostMessageA(desk.host, WM_CLOSE, 0, 0));
    DWORD exitCode = 0;
    ASSERT_TRUE(desk.program.waitForExit(15000, exitCode)) << "waited 15 s for the program to end";
    const auto calls = playerCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].function, "SetWindow");
    EXPECT_EQ(calls.back().function, "Close");
    EXPECT_EQ(calls.back().player, creates.front().player);
    EXPECT_EQ(calls.back().result, 1) << "the player was open until the end";
}

}  // namespace
}  // namespace duskpane::e2e
