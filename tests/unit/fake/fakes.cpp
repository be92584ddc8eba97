/*
 * Keeps the call log and the window id counter that the fakes share, and returns them to their
 * start values together with the state of the fakes included here. Fakes append through record,
 * tests read the log back through recordedCalls, and callsInOrder checks the sequence. Both values
 * live in one lasting object, which is created on first use.
 */
#include "tests/unit/fake/fakes.h"

#include <algorithm>

#include "tests/unit/fake/clock_fake.h"
#include "tests/unit/fake/code_page_fake.h"
#include "tests/unit/fake/desktop_composition_fake.h"
#include "tests/unit/fake/developer_trace_fake.h"
#include "tests/unit/fake/files_fake.h"
#include "tests/unit/fake/host_window_fake.h"
#include "tests/unit/fake/hotkey_fake.h"
#include "tests/unit/fake/layered_surface_fake.h"
#include "tests/unit/fake/mask_window_fake.h"
#include "tests/unit/fake/md5_fake.h"
#include "tests/unit/fake/message_pump_fake.h"
#include "tests/unit/fake/named_event_fake.h"
#include "tests/unit/fake/notification_area_fake.h"
#include "tests/unit/fake/os_version_fake.h"
#include "tests/unit/fake/picture_decoder_fake.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/registry_fake.h"
#include "tests/unit/fake/screen_fake.h"
#include "tests/unit/fake/top_level_windows_fake.h"
#include "tests/unit/fake/video_player_fake.h"
#include "tests/unit/fake/win_event_hook_fake.h"

namespace duskpane::fake {

namespace {
// One struct for both, so assigning a fresh Shared clears the log and restarts the ids in one
// step.
struct Shared {
    std::vector<std::string> calls;
    WindowId nextWindowId = 0x1000;
};
Shared& shared() { return lastingState<Shared>(); }
}  // namespace

std::vector<std::string>& recordedCalls() { return shared().calls; }
void record(const std::string& call) { shared().calls.push_back(call); }

// Each search starts just past the previous match, so a call expected twice needs two entries: the
// log a, b, a satisfies a, a but not b, b. An empty expected list gives true.
bool callsInOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
    auto at = calls.begin();
    for (const std::string& call : expected) {
        at = std::find(at, calls.end(), call);
        if (at == calls.end()) return false;
        ++at;
    }
    return true;
}

// The counter moves before it is returned, so the first id after a reset is 0x1004, then 0x1008.
WindowId newWindowId() { return shared().nextWindowId += 4; }

void resetAllFakes() {
    // Assigned in place, so a reference taken from recordedCalls stays valid and sees the emptied
    // log.
    shared() = Shared{};
    resetClockFake();
    resetCodePageFake();
    resetDesktopCompositionFake();
    resetDeveloperTraceFake();
    resetFilesFake();
    resetHostWindowFake();
    resetHotkeyFake();
    resetLayeredSurfaceFake();
    resetMaskWindowFake();
    resetMd5Fake();
    resetMessagePumpFake();
    resetNamedEventFake();
    resetNotificationAreaFake();
    resetOsVersionFake();
    resetPictureDecoderFake();
    resetProcessesFake();
    resetRegistryFake();
    resetScreenFake();
    resetTopLevelWindowsFake();
    resetVideoPlayerFake();
    resetWinEventHookFake();
}

}  // namespace duskpane::fake
