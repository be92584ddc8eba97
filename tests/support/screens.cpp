/*
 * Lists the monitors and rearranges the second one by running xrandr through Wine. A change goes
 * through in a fixed order: start the program, poll the monitor list until the wanted layout
 * shows, then broadcast the display change. The layout test relies on the list having the primary
 * in front. No state is kept between calls; the monitors are enumerated afresh each time.
 */
#include "tests/support/screens.h"

#include <algorithm>

#include "tests/support/deadline_wait.h"

namespace duskpane::test_support {

namespace {

struct FoundMonitors {
    std::vector<RECT> rects;
    int primary = -1;
};

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    auto& list = *reinterpret_cast<FoundMonitors*>(found);
    if (GetMonitorInfoA(monitor, &info)) {
        // Taken before the push, so the size is the index this monitor is about to get.
        if (info.dwFlags & MONITORINFOF_PRIMARY) list.primary = static_cast<int>(list.rects.size());
        list.rects.push_back(info.rcMonitor);
    }
    return TRUE;
}

// Compares only the number of monitors and the edges that touch. With a primary from 0 to 1920, a
// second screen whose left is 1920 is on the right, and one from -1024 to 0 is on the left.
bool layoutIs(SecondScreen place) {
    const std::vector<RECT> rects = monitorRects();
    switch (place) {
    case SecondScreen::Unplugged: return rects.size() == 1;
    case SecondScreen::RightOfPrimary: return rects.size() == 2 && rects[1].left == rects[0].right;
    case SecondScreen::LeftOfPrimary: return rects.size() == 2 && rects[1].right == rects[0].left;
    }
    return false;
}

}  // namespace

std::vector<RECT> monitorRects() {
    FoundMonitors found;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&found));
    // Index 0 is in front already and -1 means no primary was seen. Otherwise the rotation moves
    // the primary forward and keeps the order of the rest: {A, B, P} with index 2 becomes {P, A,
    // B}.
    if (found.primary > 0) {
        const auto primary = found.rects.begin() + found.primary;
        std::rotate(found.rects.begin(), primary, primary + 1);
    }
    return found.rects;
}

RECT virtualScreenRect() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The origin is negative when a screen lies left of or above the primary: left -1024 and width
    // 2944 give right 1920.
    return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool startUnixProgram(const std::string& path, const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    // Wine shows the Unix root as drive Z:.
    std::string windowsPath = "Z:" + path;
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    if (!CreateProcessA(windowsPath.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return false;
    }
    // Wine hands back null handles for a Unix process; closing them does no harm.
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);
    return true;
}

std::string setSecondScreen(SecondScreen place) {
    const char* arguments = place == SecondScreen::Unplugged        ? "--output DUMMY1 --off"
                            : place == SecondScreen::RightOfPrimary ? "--output DUMMY1 --mode 1024x768 --right-of DUMMY0"
                                                                    : "--output DUMMY1 --mode 1024x768 --left-of DUMMY0";
    const std::string commandLine = std::string("xrandr ") + arguments;
    if (!startUnixProgram("/usr/bin/xrandr", commandLine)) return "could not start " + commandLine;
    // A successful start says nothing of how xrandr fared, so an error of its own also shows up
    // here, as a timeout.
    if (!waitUntil([&] { return layoutIs(place); }, 10000)) {
        return "waited 10 s for the system to report the screens as `" + commandLine + "` lays them out; it reports " +
               std::to_string(monitorRects().size()) + " monitors";
    }
    // Wine 10 takes the new layout from the X server's RandR events but tells
    // no window of it: its driver leaves WM_DISPLAYCHANGE out there, as the
    // event may come from its own ChangeDisplaySettings. Windows sends it to
    // every top-level window, as here.
    const RECT primary = monitorRects().front();
    HDC screen = GetDC(nullptr);
    const int bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    DWORD_PTR answer = 0;
    // With a broadcast the 5 s limit applies to each window separately, so several slow windows
    // add up. The message carries the primary's width in the low word and its height in the high
    // word.
    SendMessageTimeoutA(HWND_BROADCAST, WM_DISPLAYCHANGE, static_cast<WPARAM>(bitsPerPixel),
                        MAKELPARAM(primary.right - primary.left, primary.bottom - primary.top), SMTO_ABORTIFHUNG, 5000,
                        &answer);
    return std::string();
}

}  // namespace duskpane::test_support
