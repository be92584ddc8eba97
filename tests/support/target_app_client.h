#pragma once
// The tests' side of duskpane_target.exe: a process of ours that opens
// windows and brings them to the foreground on command.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace duskpane::test_support {

struct TargetWindowLayout {
    // Overlapped with caption and frame; bare pop-up; pop-up with caption (a
    // dialog: its owner is its root, unlike an owned overlapped window's);
    // pop-up without taskbar button.
    enum class Kind { Frame, Popup, Dialog, Tool } kind = Kind::Frame;
    std::uint32_t rgb = 0xFFFFFF;  // background, 0xRRGGBB
    std::string className = "DuskpaneTarget";
    int left = 0, top = 0, width = 400, height = 300;
    HWND owner = nullptr;
    std::string title = "Target";  // bytes in the ANSI code page
};

class TargetApp {
public:
    TargetApp() = default;
    ~TargetApp();
    TargetApp(const TargetApp&) = delete;
    TargetApp& operator=(const TargetApp&) = delete;

    // Starts duskpane_target.exe from beside this program, or a copy of it named
    // `exeName` in a folder of its own (a process name the rules may know);
    // false when its control window did not appear within 15 s.
    bool start(const std::string& exeName = "");
    DWORD processId() const { return process_.dwProcessId; }

    // Opens a window shown but not activated; nullptr on failure.
    HWND open(const TargetWindowLayout& layout);
    // As a click does: raised, then SetForegroundWindow; the result is the
    // performance counter read just before SetForegroundWindow. Without
    // `raise` the window is only activated, as the desktop is by a click.
    LONGLONG bringForward(HWND window, bool raise = true);
    // When the helper's own foreground hook last saw `window` come forward
    // (performance counter), 0 if never.
    LONGLONG foregroundSeenAt(HWND window);
    // When `window` was last asked to change its place in the z-order, by
    // this helper or another process (performance counter, as the helper's
    // thread saw WM_WINDOWPOSCHANGING), 0 if never.
    LONGLONG restackedAt(HWND window);
    // NotifyWinEvent(`event`) `count` times on the window, from the process
    // that owns it: EVENT_SYSTEM_MOVESIZEEND stands for the end of a user's drag.
    void raiseEvents(HWND window, long count, DWORD event = EVENT_OBJECT_NAMECHANGE);
    void move(HWND window, int left, int top, int width, int height);
    // Cuts a hole (in window coordinates) through the window: it keeps its
    // rectangle but shows what lies beneath there; false on failure.
    bool cutHole(HWND window, int left, int top, int width, int height);
    // Raises and activates `windows` in turn inside the helper, `count`
    // changes in all, `intervalMs` apart (0: as fast as the system takes
    // them), without a round trip each; waits up to `timeoutMs` for the
    // helper to finish; the number of changes made, 0 on timeout.
    long bringForwardInTurn(const std::vector<HWND>& windows, long count, DWORD timeoutMs, DWORD intervalMs = 0);
    // The window destroys itself as soon as the next call that changes its
    // place in the z-order has returned: another process's, or our own
    // bringForward's, so call this after it.
    bool vanishAfterNextRaise(HWND window);
    // The window, of class "Shell_TrayWnd", takes the notification-area
    // requests (Shell_NotifyIcon) as a shell busy at log-on would: it
    // refuses the next `refusals`, then hands them on to the shell's tray.
    bool refuseTrayRequests(HWND window, long refusals);
    // How many requests of a kind (NIM_ADD, NIM_MODIFY, ...) have reached it
    // since it was made to refuse them.
    long trayRequestsReceived(HWND window, DWORD kind);
    void close(HWND window);

private:
    LRESULT send(const std::string& command, DWORD timeoutMs = 10000) const;

    PROCESS_INFORMATION process_{};
    HWND control_ = nullptr;
};

}  // namespace duskpane::test_support
