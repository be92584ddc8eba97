// Figures of the focus effect, measured on the running program:
//   latency  from SetForegroundWindow in another process to the moment the
//            program raises the new foreground window over its backdrop
//            (which then lies directly beneath it), with
//            "切换延迟" 10 and 0 (and 0 without the exclusion rules), beside
//            the bare delivery of the same foreground event to a hook of the
//            helper process;
//   events   the program's CPU time while another process raises 10,000
//            events a second other than the foreground event, beside its
//            CPU time over as long a quiet period;
//   idle     the program's CPU time over a quiet period in modes 0 to 4;
//   memory   the time from the start to the backdrop shown, and the
//            program's private bytes and working set in each mode, once
//            its masks are built and a target is in front (a test clip in the
//            video modes, playing for a while first), beside a bare window
//            program (one layered window) without and with the program's
//            libraries started, and in modes 0 to 2 what holds the rest;
//   pictures the time from the start to the backdrop shown in the picture
//            modes for each built-in picture and the photographs named,
//            beside mode 0 in the same run, with the working set at its
//            peak (while the picture was prepared) and once shown;
//   screens  on two screens side by side: focus-follow latency and private
//            bytes with the primary screen masked and with both, in one run.
// Usage: duskpane_focus_bench.exe [latency|events|idle|memory|all] [switches=200] [idleSeconds=60]
//        duskpane_focus_bench.exe pictures photograph...
//        duskpane_focus_bench.exe screens [switches=200]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/focus_desk.h"
#include "tests/e2e/process_resources.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/message_pump.h"
#include "tests/support/performance_counter.h"
#include "tests/support/program_folder.h"
#include "tests/support/screens.h"

namespace duskpane::e2e {

using test_support::counterTicksToMs;
using test_support::folderOfThisProgram;
using test_support::performanceCounter;
using test_support::pumpMessagesFor;
using test_support::TargetApp;
using test_support::waitUntil;

namespace {

struct Spread {
    double median = 0, p99 = 0, max = 0;
};

Spread spreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    spread.median = values[values.size() / 2];
    const std::size_t p99Index = (values.size() * 99 + 99) / 100 - 1;
    spread.p99 = values[std::min(p99Index, values.size() - 1)];
    spread.max = values.back();
    return spread;
}

bool startDesk(FocusDesk& desk, const SettingValues& settings) {
    const std::string failure = desk.start(settings);
    if (failure.empty()) return true;
    std::printf("could not set up: %s\n", failure.c_str());
    return false;
}

// `label` names the settings in the output; the settings file holds texts the console may not show.
//
// When the masks lie beneath the target is taken from the helper: the moment
// its thread was asked to raise the target (WM_WINDOWPOSCHANGING), the last
// step of a restack, not from polling the z-order. A bench that spins on the
// z-order holds a core and the window server on a 2-core machine, and slows
// the program it times. Between switches the program answers a message (it
// is done with the change) and the screen settles, as between a user's clicks:
// a switch 5 ms after the last one would also time the work the last one left.
void measureLatency(const char* label, const SettingValues& settings, int switches) {
    constexpr DWORD settleMs = 50;
    FocusDesk desk;
    if (!startDesk(desk, settings)) return;
    HWND windows[2] = {desk.openTarget(desk.apps, 200, 150, 600, 400, "Editor"),
                       desk.openTarget(desk.apps, 1000, 300, 600, 400, "Browser")};
    std::vector<double> follow, delivery;
    int missed = 0, neverBeneath = 0;
    for (int i = 0; i < switches + 1; ++i) {
        HWND target = windows[i % 2];
        const LONGLONG calledAt = desk.apps.bringForward(target);
        const bool beneath = waitUntil([&] { return desk.masksDirectlyBeneath(target); }, 2000, 1);
        const LONGLONG raisedAt = desk.apps.restackedAt(target);
        const LONGLONG hookedAt = desk.apps.foregroundSeenAt(target);
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(desk.host, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
        Sleep(settleMs);
        if (i == 0) continue;  // the first change also settles the scene
        if (!beneath || raisedAt < calledAt) {
            ++missed;
            if (!beneath) ++neverBeneath;
            continue;
        }
        follow.push_back(counterTicksToMs(raisedAt - calledAt));
        if (hookedAt >= calledAt) delivery.push_back(counterTicksToMs(hookedAt - calledAt));
    }
    const Spread f = spreadOf(follow), d = spreadOf(delivery);
    std::printf("latency, %s: %zu switches (%d never restacked within 2 s)\n", label, follow.size(), missed);
    std::printf("  of those, the masks not directly beneath the target after 2 s: %d; beneath it, but the target's "
                "raise never seen by its own thread: %d\n",
                neverBeneath, missed - neverBeneath);
    std::printf("  SetForegroundWindow -> backdrop beneath target: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                f.median, f.p99, f.max);
    std::printf("  SetForegroundWindow -> helper's own hook:       median %.2f ms, p99 %.2f ms, max %.2f ms (%zu)\n",
                d.median, d.p99, d.max, delivery.size());
}

long eventsSeen = 0;
HWND eventSource = nullptr;

// Cheap, so that the bench's own hook leaves the cores to the helper and the program.
void CALLBACK countEvent(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
    if (window == eventSource) ++eventsSeen;
}

void pumpPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// The program's CPU time over `seconds` while another process raises
// `perSecond` name changes a second on one of its windows (none when 0),
// and one second more for the program to work off what reached it.
double cpuWhileEventsRaised(const ProgramUnderTest& program, TargetApp& apps, HWND window, long perSecond,
                            int seconds, long& raised) {
    raised = 0;
    const double before = cpuMilliseconds(program.processId(), program.exePath());
    const LONGLONG start = performanceCounter();
    for (;;) {
        const double elapsedMs = counterTicksToMs(performanceCounter() - start);
        if (elapsedMs >= seconds * 1000.0) break;
        const long due = static_cast<long>(elapsedMs * perSecond / 1000.0);
        if (due > raised) {
            apps.raiseEvents(window, due - raised);
            raised = due;
        }
        pumpPendingMessages();
        Sleep(1);
    }
    pumpMessagesFor(1000);
    const double after = cpuMilliseconds(program.processId(), program.exePath());
    return before < 0 || after < 0 ? -1 : after - before;
}

void measureOtherEvents(int seconds) {
    constexpr long perSecond = 10000;
    FocusDesk desk;
    if (!startDesk(desk, {})) return;
    HWND window = desk.openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    desk.apps.bringForward(window);
    // Our own hook counts what reached an out-of-context hook at all.
    eventSource = window;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, countEvent, 0, 0,
                                         WINEVENT_OUTOFCONTEXT);
    pumpMessagesFor(2000);

    long raised = 0;
    const double quiet = cpuWhileEventsRaised(desk.program, desk.apps, window, 0, seconds, raised);
    eventsSeen = 0;
    const double busy = cpuWhileEventsRaised(desk.program, desk.apps, window, perSecond, seconds, raised);
    const double wallMs = (seconds + 1) * 1000.0;
    if (quiet < 0 || busy < 0) {
        std::printf("other events: the program's CPU time could not be read\n");
        if (hook) UnhookWinEvent(hook);
        return;
    }
    std::printf("other events: %ld name changes in %d s raised by another process, %ld reached a hook of the bench\n",
                raised, seconds, eventsSeen);
    std::printf("  program CPU %.1f ms over %.0f s: %.3f %% of a core (quiet: %.1f ms, %.3f %%); %.3f us per event\n",
                busy, wallMs / 1000.0, 100.0 * busy / wallMs, quiet, 100.0 * quiet / wallMs,
                raised > 0 ? (busy - quiet) * 1000.0 / raised : 0.0);
    if (hook) UnhookWinEvent(hook);
}

void measureIdle(int seconds) {
    for (int mode = 0; mode <= 4; ++mode) {
        FocusDesk desk;
        if (!startDesk(desk, {{"背景效果", std::to_string(mode)}})) continue;
        HWND window = desk.openTarget(desk.apps, 200, 150, 600, 400, "Editor");
        desk.apps.bringForward(window);
        Sleep(3000);
        const double before = cpuMilliseconds(desk.program.processId(), desk.program.exePath());
        Sleep(static_cast<DWORD>(seconds) * 1000);
        const double after = cpuMilliseconds(desk.program.processId(), desk.program.exePath());
        if (before < 0 || after < 0) {
            std::printf("idle, mode %d: the program's CPU time could not be read\n", mode);
            continue;
        }
        std::printf("idle, mode %d: %.1f ms CPU time over %d s\n", mode, after - before, seconds);
        std::fflush(stdout);
    }
}

using MemoryMakeUp = std::map<std::string, unsigned long>;

// The bare window program, placed where the masks go and sampled as the
// program is; with `libraries`, it also starts the program's libraries.
bool measureBareWindow(bool libraries, ProcessResources& resources, MemoryMakeUp& makeUp) {
    const char* label = libraries ? "bare window with the program's libraries" : "bare window";
    const std::string exe = folderOfThisProgram() + "\\duskpane_bare_window.exe";
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN) - taskbarHeight;
    std::string commandLine = "\"" + exe + "\" 0 0 " + std::to_string(width) + " " + std::to_string(height) +
                              (libraries ? " libraries" : "");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::printf("memory, %s: could not start %s\n", label, exe.c_str());
        return false;
    }
    Sleep(5000);
    resources = sampleResources(process.dwProcessId);
    makeUp = anonymousMemoryByHolder(exe);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    std::printf("memory, %s: %.1f MB private, %.1f MB working set\n", label, resources.privateBytes / 1048576.0,
                resources.workingSet / 1048576.0);
    return !makeUp.empty();
}

// What `more` holds beyond `less`, by holder, largest first; holders that
// differ by less than 0.1 MB are left out.
std::string makeUpBeyond(const MemoryMakeUp& more, const MemoryMakeUp& less) {
    std::map<std::string, long> differences;
    for (const auto& [holder, kb] : more) differences[holder] += static_cast<long>(kb);
    for (const auto& [holder, kb] : less) differences[holder] -= static_cast<long>(kb);
    std::vector<std::pair<long, std::string>> sorted;
    long total = 0;
    for (const auto& [holder, kb] : differences) {
        total += kb;
        if (std::labs(kb) >= 100) sorted.emplace_back(kb, holder);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return std::labs(a.first) > std::labs(b.first); });
    char text[64];
    std::snprintf(text, sizeof text, "%+.1f MB:", total / 1024.0);
    std::string out = text;
    const char* separator = " ";
    for (const auto& [kb, holder] : sorted) {
        std::snprintf(text, sizeof text, " %+.1f MB", kb / 1024.0);
        out += separator + holder + text;
        separator = "; ";
    }
    return out;
}

void measureMemory() {
    // Under Wine another process's private bytes are its resident anonymous
    // memory; the make-up reads the same memory by what holds it.
    ProcessResources bare, bareWithLibraries;
    MemoryMakeUp bareMakeUp, librariesMakeUp;
    const bool makeUpKnown = measureBareWindow(false, bare, bareMakeUp) &&
                             measureBareWindow(true, bareWithLibraries, librariesMakeUp);
    if (makeUpKnown) {
        std::printf("memory make-up, the program's libraries started: %s\n",
                    makeUpBeyond(librariesMakeUp, bareMakeUp).c_str());
    }
    for (int mode = 0; mode <= 6; ++mode) {
        const bool video = mode == 5 || mode == 6;
        SettingValues settings{{"背景效果", std::to_string(mode)}};
        if (video) settings.emplace_back("背景图像", folderOfThisProgram() + "\\test-data\\clip-h264.mp4");
        FocusDesk desk;
        if (!startDesk(desk, settings)) continue;
        std::printf("startup, mode %d: %.0f ms from the start to the backdrop shown\n", mode, desk.firstMaskShownMs);
        HWND window = desk.openTarget(desk.apps, 200, 150, 600, 400, "Editor");
        desk.apps.bringForward(window);
        // Under emulation a clip's first frame takes half a minute.
        Sleep(video ? 45000 : 5000);
        const ProcessResources resources = sampleResources(desk.program.processId());
        std::printf("memory, mode %d: %.1f MB private, %.1f MB working set\n", mode,
                    resources.privateBytes / 1048576.0, resources.workingSet / 1048576.0);
        if (makeUpKnown && mode <= 2) {
            std::printf("memory make-up, mode %d beyond the libraries started: %s\n", mode,
                        makeUpBeyond(anonymousMemoryByHolder(desk.program.exePath()), librariesMakeUp).c_str());
        }
        std::fflush(stdout);
    }
}

struct StartupFigures {
    double firstMaskMs = 0;
    double peakMb = 0;
    double shownMb = 0;
};

// The median of three starts with these settings; the working set figures
// of the median start, sampled three seconds after its backdrop was shown.
bool measureStartups(const SettingValues& settings, StartupFigures& median) {
    std::vector<StartupFigures> runs;
    for (int run = 0; run < 3; ++run) {
        FocusDesk desk;
        if (!startDesk(desk, settings)) return false;
        StartupFigures figures;
        figures.firstMaskMs = desk.firstMaskShownMs;
        Sleep(3000);
        const ProcessResources resources = sampleResources(desk.program.processId());
        figures.peakMb = resources.peakWorkingSet / 1048576.0;
        figures.shownMb = resources.workingSet / 1048576.0;
        runs.push_back(figures);
    }
    std::sort(runs.begin(), runs.end(),
              [](const StartupFigures& a, const StartupFigures& b) { return a.firstMaskMs < b.firstMaskMs; });
    median = runs[1];
    return true;
}

void measurePictureStartups(const std::vector<std::string>& photographs) {
    StartupFigures plain;
    if (!measureStartups({{"背景效果", "0"}}, plain)) return;
    std::printf("picture startup, mode 0: %.0f ms to the first mask; working set peak %.1f MB, %.1f MB once shown\n",
                plain.firstMaskMs, plain.peakMb, plain.shownMb);
    std::fflush(stdout);
    std::vector<std::pair<std::string, std::string>> pictures = {
        {"built-in 1", "1"}, {"built-in 2", "2"}, {"built-in 3", "3"}, {"built-in 4", "4"}};
    for (const std::string& path : photographs) pictures.emplace_back(path.substr(path.find_last_of("\\/") + 1), path);
    for (int mode : {3, 4}) {
        for (const auto& [name, setting] : pictures) {
            StartupFigures figures;
            if (!measureStartups({{"背景效果", std::to_string(mode)}, {"背景图像", setting}}, figures)) continue;
            std::printf("picture startup, mode %d, %s: %.0f ms to the first mask, %.2f times mode 0; working set "
                        "peak %.1f MB (mode 0 %+.1f MB), %.1f MB once shown (mode 0 %+.1f MB)\n",
                        mode, name.c_str(), figures.firstMaskMs, figures.firstMaskMs / plain.firstMaskMs,
                        figures.peakMb, figures.peakMb - plain.peakMb, figures.shownMb,
                        figures.shownMb - plain.shownMb);
            std::fflush(stdout);
        }
    }
}

void measureScreens(int switches) {
    const std::vector<RECT> screens = test_support::monitorRects();
    const RECT second = screens.size() > 1 ? screens[1] : RECT{};
    const long secondPixels = static_cast<long>(second.right - second.left) * (second.bottom - second.top);
    std::printf("screens: %d monitors, the second %ldx%ld\n", GetSystemMetrics(SM_CMONITORS),
                second.right - second.left, second.bottom - second.top);
    const std::pair<const char*, const char*> maskedScreens[] = {{"one masked screen", "0"},
                                                                 {"two masked screens", "1"}};
    for (const auto& [label, value] : maskedScreens) {
        measureLatency((std::string(label) + ", switch delay 0 ms").c_str(), {{"切换延迟", "0"}, {"遮罩屏幕", value}},
                       switches);
        std::fflush(stdout);
    }
    // Mode 0's windows have an alpha of their own and no surface; mode 3's
    // picture backdrop holds one surface of its screen's size.
    const std::pair<int, int> modes[] = {{0, 0}, {3, 1}};
    for (const auto& [mode, layersWithSurface] : modes) {
        for (const auto& [label, value] : maskedScreens) {
            FocusDesk desk;
            if (!startDesk(desk, {{"背景效果", std::to_string(mode)}, {"遮罩屏幕", value}})) continue;
            HWND window = desk.openTarget(desk.apps, 200, 150, 600, 400, "Editor");
            desk.apps.bringForward(window);
            Sleep(5000);
            const ProcessResources resources = sampleResources(desk.program.processId());
            std::printf("screens memory, mode %d, %s: %.1f MB private, %.1f MB working set; the second screen's "
                        "surfaces %.1f MB\n",
                        mode, label, resources.privateBytes / 1048576.0, resources.workingSet / 1048576.0,
                        layersWithSurface * secondPixels * 4 / 1048576.0);
            std::fflush(stdout);
        }
    }
}

}  // namespace
}  // namespace duskpane::e2e

int main(int argc, char** argv) {
    using namespace duskpane::e2e;
    const std::string what = argc > 1 ? argv[1] : "all";
    if (what == "pictures") {
        measurePictureStartups(std::vector<std::string>(argv + 2, argv + argc));
        return 0;
    }
    const int switches = argc > 2 ? std::atoi(argv[2]) : 200;
    if (what == "screens") {
        measureScreens(switches);
        return 0;
    }
    const int idleSeconds = argc > 3 ? std::atoi(argv[3]) : 60;
    if (what == "latency" || what == "all") {
        measureLatency("switch delay 10 ms", {{"切换延迟", "10"}}, switches);
        measureLatency("switch delay 0 ms", {{"切换延迟", "0"}}, switches);
        // The same without the exclusion rules, which look up the window's process, class and title.
        measureLatency("switch delay 0 ms, no exclusion rules", {{"切换延迟", "0"}, {"排除进程", "0"}, {"调试参数", "0"}},
                       switches);
        // The developer trace's cost, beside the run above it with the trace off. The program
        // inherits the variable; every line then goes through OutputDebugStringA.
        SetEnvironmentVariableA("DUSKPANE_TRACE", "1");
        measureLatency("switch delay 0 ms, developer trace on", {{"切换延迟", "0"}}, switches);
        SetEnvironmentVariableA("DUSKPANE_TRACE", nullptr);
        std::fflush(stdout);
    }
    if (what == "events" || what == "all") {
        measureOtherEvents(10);
        std::fflush(stdout);
    }
    if (what == "idle" || what == "all") measureIdle(idleSeconds);
    if (what == "memory" || what == "all") measureMemory();
    return 0;
}
