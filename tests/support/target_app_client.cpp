/*
 * Runs the helper process and steers it with text commands. Each public call on a window writes a
 * verb and its arguments, with window handles as decimal numbers, and send() delivers the text to
 * the helper's control window and returns its numeric answer. start() has to succeed first, since
 * it fills in the process and control window that the other calls use. The destructor ends the
 * process and closes its handles.
 */
#include "tests/support/target_app_client.h"

#include "tests/support/deadline_wait.h"
#include "tests/support/performance_counter.h"
#include "tests/support/program_folder.h"

namespace duskpane::test_support {

TargetApp::~TargetApp() {
    // Null when start() was not called or could not create the process.
    if (!process_.hProcess) return;
    if (control_) send("quit");
    // The helper answers "quit" before its message loop ends, so its exit is awaited. A helper
    // whose control window never appeared was not asked to quit and is terminated after the 5 s.
    if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
}

bool TargetApp::start(const std::string& exeName) {
    std::string exe = folderOfThisProgram() + "\\duskpane_target.exe";
    if (!exeName.empty()) {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        static unsigned counter = 0;
        // The process id keeps test programs running at the same time apart, and the counter keeps
        // apart the copies made by one of them. The temporary path already ends with a backslash.
        const std::string folder = std::string(base) + "duskpane-target-" + std::to_string(GetCurrentProcessId()) +
                                   "-" + std::to_string(++counter);
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string copy = folder + "\\" + exeName;
        if (!CopyFileA(exe.c_str(), copy.c_str(), FALSE)) return false;
        exe = copy;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // No application name is passed below, so the system takes the program from this line; the
    // quotes keep a path with spaces in one piece.
    std::string commandLine = "\"" + exe + "\"";
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_)) {
        return false;
    }
    const std::string title = "duskpane-target-" + std::to_string(process_.dwProcessId);
    return waitUntil(
        [&] {
            // Message-only windows are found only under HWND_MESSAGE. The process id in the title
            // tells this helper from others running beside it.
            control_ = FindWindowExA(HWND_MESSAGE, nullptr, "DuskpaneTargetControl", title.c_str());
            return control_ != nullptr;
        },
        15000);
}

LRESULT TargetApp::send(const std::string& command, DWORD timeoutMs) const {
    COPYDATASTRUCT data{};
    // The terminating null is not sent; the helper builds its string from this length.
    data.cbData = static_cast<DWORD>(command.size());
    data.lpData = const_cast<char*>(command.data());
    DWORD_PTR result = 0;
    // Bounded, so that a hung helper fails the test instead of stopping it.
    if (!SendMessageTimeoutA(control_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, timeoutMs,
                             &result)) {
        // Callers cannot tell this from a helper that answered 0, so both count as failure or
        // "never".
        return 0;
    }
    return static_cast<LRESULT>(result);
}

namespace {
std::string handleText(HWND window) { return std::to_string(reinterpret_cast<UINT_PTR>(window)); }
}  // namespace

HWND TargetApp::open(const TargetWindowLayout& layout) {
    const char* kind = layout.kind == TargetWindowLayout::Kind::Frame    ? "frame"
                       : layout.kind == TargetWindowLayout::Kind::Popup  ? "popup"
                       : layout.kind == TargetWindowLayout::Kind::Dialog ? "dialog"
                                                                     : "tool";
    char colour[16];
    // Padded to six digits: 0x0000FF is sent as "0000FF", which the helper reads as hex.
    wsprintfA(colour, "%06X", layout.rgb);
    // The helper splits the fields at white space, so the class name must be neither empty nor
    // contain a space. The title may have spaces because it comes last and is read to the end.
    const std::string command = std::string("open ") + kind + " " + colour + " " + layout.className + " " +
                                std::to_string(layout.left) + " " + std::to_string(layout.top) + " " +
                                std::to_string(layout.width) + " " + std::to_string(layout.height) + " " +
                                handleText(layout.owner) + " " + layout.title;
    return reinterpret_cast<HWND>(send(command));
}

LONGLONG TargetApp::bringForward(HWND window, bool raise) {
    // Lets the helper take the foreground on Windows, where only the process
    // in front may hand it on.
    AllowSetForegroundWindow(process_.dwProcessId);
    const char* verb = raise ? "front " : "activate ";
    // The helper answers with only the low 32 bits of its counter reading, which are turned back
    // into a full value here.
    return counterFromLowBits(static_cast<DWORD>(send(verb + handleText(window))));
}

LONGLONG TargetApp::foregroundSeenAt(HWND window) {
    const DWORD low = static_cast<DWORD>(send("hooked " + handleText(window)));
    // Zero stands for "never" and must stay zero rather than be widened into a time.
    return low == 0 ? 0 : counterFromLowBits(low);
}

LONGLONG TargetApp::restackedAt(HWND window) {
    const DWORD low = static_cast<DWORD>(send("restacked " + handleText(window)));
    return low == 0 ? 0 : counterFromLowBits(low);
}

void TargetApp::raiseEvents(HWND window, long count, DWORD event) {
    send("events " + handleText(window) + " " + std::to_string(count) + " " + std::to_string(event));
}

void TargetApp::move(HWND window, int left, int top, int width, int height) {
    send("move " + handleText(window) + " " + std::to_string(left) + " " + std::to_string(top) + " " +
         std::to_string(width) + " " + std::to_string(height));
}

bool TargetApp::cutHole(HWND window, int left, int top, int width, int height) {
    return send("hole " + handleText(window) + " " + std::to_string(left) + " " + std::to_string(top) + " " +
                std::to_string(width) + " " + std::to_string(height)) != 0;
}

// The helper answers after the last change, so the timeout must cover all the pauses: 50 changes
// 100 ms apart need more than 5000 ms.
long TargetApp::bringForwardInTurn(const std::vector<HWND>& windows, long count, DWORD timeoutMs,
                                   DWORD intervalMs) {
    AllowSetForegroundWindow(process_.dwProcessId);
    std::string command = "cycle ";
    command += std::to_string(count);
    command += ' ';
    command += std::to_string(intervalMs);
    for (HWND window : windows) {
        command += ' ';
        command += handleText(window);
    }
    return static_cast<long>(send(command, timeoutMs));
}

bool TargetApp::vanishAfterNextRaise(HWND window) { return send("vanish-after-raise " + handleText(window)) != 0; }

// A second call replaces the refusals still left and does not add to them; the counts of requests
// received carry on.
bool TargetApp::refuseTrayRequests(HWND window, long refusals) {
    return send("busy-shell " + handleText(window) + " " + std::to_string(refusals)) != 0;
}

long TargetApp::trayRequestsReceived(HWND window, DWORD kind) {
    return static_cast<long>(send("tray-requests " + handleText(window) + " " + std::to_string(kind)));
}

// Only the thread that created a window can destroy it, so this too has to go through the helper.
void TargetApp::close(HWND window) { send("close " + handleText(window)); }

}  // namespace duskpane::test_support
