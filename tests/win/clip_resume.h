#pragma once
// Whether a paused clip plays again, as the video tests judge it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

namespace duskpane::testing_win {

inline bool runningUnderWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// How long a resumed clip may take to move again: under qemu-user as long as
// a first frame.
constexpr DWORD resumeTimeoutMs = 120000;
// Wine 10's media session, run through qemu-user here, resumed a paused clip
// only about every other time (and a WMV2 clip never), while pausing always
// held. There the outcome goes into the test report instead of deciding the
// test, after a shorter wait; on Windows the clip must move again.
inline bool expectClipResumes(const std::function<bool(DWORD timeoutMs)>& movesWithin) {
    if (!runningUnderWine()) {
        const bool resumed = movesWithin(resumeTimeoutMs);
        EXPECT_TRUE(resumed) << "waited " << resumeTimeoutMs / 1000 << " s for the clip to move again after play";
        return resumed;
    }
    const bool resumed = movesWithin(30000);
    testing::Test::RecordProperty("resumed_under_wine", resumed ? "yes" : "no");
    return resumed;
}

}  // namespace duskpane::testing_win
