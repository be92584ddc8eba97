#pragma once
// Looks out, from a thread of its own, for a message box of this process while
// a test acts; closes any it finds, so that the test reports it instead of hanging.
#include <windows.h>

#include <atomic>
#include <thread>

namespace duskpane::testing_win {

class MessageBoxWatch {
public:
    MessageBoxWatch() : thread_([this] { watch(); }) {}
    ~MessageBoxWatch() { stop(); }
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    // Ends the watch; true when a message box was seen.
    bool stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        return seen_;
    }

private:
    void watch() {
        while (!stopping_) {
            EnumWindows(closeMessageBox, reinterpret_cast<LPARAM>(this));
            Sleep(10);
        }
        EnumWindows(closeMessageBox, reinterpret_cast<LPARAM>(this));
    }

    static BOOL CALLBACK closeMessageBox(HWND window, LPARAM self) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        char className[16] = {};
        GetClassNameA(window, className, sizeof className);
        if (processId == GetCurrentProcessId() && lstrcmpA(className, "#32770") == 0) {
            reinterpret_cast<MessageBoxWatch*>(self)->seen_ = true;
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
        return TRUE;
    }

    std::atomic<bool> stopping_{false};
    std::atomic<bool> seen_{false};
    std::thread thread_;
};

}  // namespace duskpane::testing_win
