// Keeps the running program busy for a long while in each effect mode and
// watches what it holds: many foreground switches among three windows of
// another process, with effect reloads spread among them. The program's
// handles, GDI and USER objects and private bytes are sampled after a
// warm-up, half-way and at the end; they must stay flat, the program must
// live, and the masks must still lie beneath the window in front at the end.
//
// Usage: duskpane_soak.exe [switches=10000] [reloads=100] [secondsPerMode=600] [modes=0123456]
// Prints one line per sample and a verdict per mode; the exit code is the
// number of modes that failed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/focus_desk.h"
#include "tests/e2e/process_resources.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::describeWindowsDownTo;
using test_support::folderOfThisProgram;
using test_support::waitUntil;

namespace {

constexpr WPARAM reloadCommand = 102;  // the tray menu's "reload the effect"
// The warm-up ends once both have been done. In the video modes Wine's media
// session grows its pool of threads and its decoders' buffers over the first
// several clips it opens, so the reloads count as much as the switches.
constexpr int warmUpSwitches = 100;
constexpr int warmUpReloads = 10;

void print(int mode, const char* when, int switches, int reloads, const ProcessResources& r) {
    std::printf("mode %d %-7s after %5d switches, %3d reloads: %s\n", mode, when, switches, reloads,
                describe(r).c_str());
    std::fflush(stdout);
}

// What may grow after the warm-up without counting as a leak: caches that
// fill once (fonts, the picture codecs, Wine's own bookkeeping). Wine answers
// 0 for the handle and object counts; there the system's handle list, the
// threads and windows and the commit charge show what the program keeps.
bool isFlat(const ProcessResources& from, const ProcessResources& to, std::string& why) {
    const auto grew = [&](const char* what, double before, double after, double allowance) {
        if (after - before <= allowance) return false;
        why += std::string(why.empty() ? "" : ", ") + what + " " + std::to_string(before) + " -> " + std::to_string(after);
        return true;
    };
    bool leaked = grew("handles", from.handles, to.handles, 20);
    leaked |= grew("listed handles", from.listedHandles, to.listedHandles, 20);
    leaked |= grew("GDI objects", from.gdiObjects, to.gdiObjects, 10);
    leaked |= grew("USER objects", from.userObjects, to.userObjects, 10);
    leaked |= grew("threads", from.threads, to.threads, 4);
    leaked |= grew("windows", from.windows, to.windows, 0);
    leaked |= grew("private MB", from.privateBytes / 1048576.0, to.privateBytes / 1048576.0, 8);
    return !leaked;
}

struct Plan {
    int switches = 10000;
    int reloads = 100;
    DWORD secondsPerMode = 600;
};

// True when the mode passed.
bool soak(int mode, const Plan& plan) {
    SettingValues settings{{"背景效果", std::to_string(mode)}, {"切换延迟", "10"}};
    if (mode == 5 || mode == 6) settings.emplace_back("背景图像", folderOfThisProgram() + "\\test-data\\clip-h264.mp4");
    FocusDesk desk;
    const std::string failure = desk.start(settings);
    if (!failure.empty()) {
        std::printf("mode %d FAILED to start: %s\n", mode, failure.c_str());
        return false;
    }
    HWND targets[3] = {desk.openTarget(desk.apps, 100, 100, 500, 400, "One"),
                       desk.openTarget(desk.apps, 700, 200, 500, 400, "Two"),
                       desk.openTarget(desk.apps, 1300, 300, 500, 400, "Three")};
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, desk.program.processId());
    if (!targets[0] || !targets[1] || !targets[2] || !process) {
        std::printf("mode %d FAILED: the target windows or the program's process could not be opened\n", mode);
        if (process) CloseHandle(process);
        return false;
    }

    const ULONGLONG deadline = GetTickCount64() + plan.secondsPerMode * 1000ULL;
    const int reloadEvery = plan.reloads > 0 ? std::max(1, plan.switches / plan.reloads) : 0;
    int switches = 0, reloads = 0, lateSwitches = 0;
    ULONGLONG slowestReloadMs = 0;
    ProcessResources warm, middle;
    bool warmedUp = false;
    bool alive = true;
    for (int i = 0; i < plan.switches && GetTickCount64() < deadline; ++i) {
        HWND target = targets[i % 3];
        desk.apps.bringForward(target);
        if (!waitUntil([&] { return GetForegroundWindow() == target; }, 2000)) ++lateSwitches;
        ++switches;
        // In the middle of each stretch, so that none lands on the last switch.
        // Sent, not posted: a picture takes seconds to prepare under emulation,
        // and posted rebuilds would pile up behind the switches, so that the
        // samples and the last check would land in the middle of one.
        if (reloadEvery && i % reloadEvery == reloadEvery / 2 && reloads < plan.reloads) {
            DWORD_PTR result = 0;
            const ULONGLONG sent = GetTickCount64();
            if (!SendMessageTimeoutA(desk.host, WM_COMMAND, reloadCommand, 0, SMTO_NORMAL, 60000, &result)) {
                std::printf("mode %d: reload %d took over 60 s\n", mode, reloads + 1);
            }
            slowestReloadMs = std::max(slowestReloadMs, GetTickCount64() - sent);
            ++reloads;
        }
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
            alive = false;
            break;
        }
        if (!warmedUp && switches >= warmUpSwitches && reloads >= std::min(warmUpReloads, plan.reloads)) {
            warmedUp = true;
            warm = sampleResources(desk.program.processId());
            print(mode, "warm", switches, reloads, warm);
        }
        if (switches == plan.switches / 2) {
            middle = sampleResources(desk.program.processId());
            print(mode, "middle", switches, reloads, middle);
        }
    }
    bool passed = alive;
    if (!alive) std::printf("mode %d FAILED: the program ended after %d switches\n", mode, switches);

    if (alive) {
        // The last rebuild done (a picture takes seconds): the masks shown again.
        waitUntil(
            [&] {
                desk.findMasks();
                return desk.masks.backdrop && IsWindowVisible(desk.masks.backdrop);
            },
            60000);
        Sleep(3000);
        const ProcessResources end = sampleResources(desk.program.processId());
        print(mode, "end", switches, reloads, end);
        std::string why;
        if (warmedUp && switches > warmUpSwitches && reloads > warmUpReloads && !isFlat(warm, end, why)) {
            std::printf("mode %d FAILED: grew after the warm-up: %s\n", mode, why.c_str());
            passed = false;
        }
        // The masks, rebuilt by the reloads, still keep clear of the window
        // brought forward. It may have been the last target already (the
        // outermost of nested changes sets its root last): then the masks are
        // only shown, beneath it but not always directly.
        HWND last = targets[(switches + 1) % 3];
        desk.apps.bringForward(last);
        Sleep(1000);  // time for the program to act on it, were it to go wrong
        const bool beneath = waitUntil(
            [&] {
                desk.findMasks();
                return GetForegroundWindow() == last && IsWindowVisible(desk.masks.backdrop) &&
                       desk.windowInFrontIsClear(last);
            },
            10000);
        if (!beneath) {
            std::printf("mode %d FAILED: a mask lies over the window in front at the end; from the front:%s\n", mode,
                        describeWindowsDownTo(desk.masks.backdrop).c_str());
            passed = false;
        }
    }
    if (switches < plan.switches) {
        std::printf("mode %d: the time limit stopped it after %d of %d switches\n", mode, switches, plan.switches);
    }
    std::printf("mode %d %s: %d switches (%d not in front within 2 s), %d reloads (the slowest answered after %llu ms)\n",
                mode, passed ? "passed" : "FAILED", switches, lateSwitches, reloads, slowestReloadMs);
    std::fflush(stdout);
    CloseHandle(process);
    return passed;
}

}  // namespace
}  // namespace duskpane::e2e

int main(int argc, char** argv) {
    using namespace duskpane::e2e;
    Plan plan;
    if (argc > 1) plan.switches = std::atoi(argv[1]);
    if (argc > 2) plan.reloads = std::atoi(argv[2]);
    if (argc > 3) plan.secondsPerMode = static_cast<DWORD>(std::atoi(argv[3]));
    const std::string modes = argc > 4 ? argv[4] : "0123456";
    int failed = 0;
    for (const char mode : modes) {
        if (mode >= '0' && mode <= '6' && !soak(mode - '0', plan)) ++failed;
    }
    return failed;
}
