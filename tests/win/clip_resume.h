#pragma once
// Whether a paused clip plays again, as the video tests judge it.
#include <windows.h>

#include <functional>

namespace duskpane::testing_win {

inline bool runningUnderWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// Under qemu-user, Wine's pipeline now and then shows no frame after a resume
// although its session has started; another pause and play gets it going.
// Anywhere else the one play must do.
inline bool clipResumes(const std::function<void(bool pause)>& setPaused,
                        const std::function<bool(DWORD timeoutMs)>& movesWithin, DWORD timeoutMs) {
    if (movesWithin(timeoutMs)) return true;
    if (!runningUnderWine()) return false;
    setPaused(true);
    const ULONGLONG end = GetTickCount64() + 1500;
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(10);
    }
    setPaused(false);
    return movesWithin(timeoutMs);
}

}  // namespace duskpane::testing_win
