#pragma once
// A desktop for the focus effect: on each screen stand-ins for the desktop and
// a taskbar along the bottom edge, a helper process for target windows, and
// Duskpane started with given settings. Shared by the end-to-end tests and the
// benchmarks.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/program_under_test.h"
#include "tests/e2e/program_masks.h"
#include "tests/support/target_app_client.h"

namespace duskpane::e2e {

constexpr std::uint32_t desktopRgb = 0x4080C0;
constexpr std::uint32_t taskbarRgb = 0x202020;
constexpr std::uint32_t targetRgb = 0xFFFFFF;
constexpr int taskbarHeight = 40;
// "切换延迟" of the desk's settings: long enough for Wine to have shown a
// window again before the program raises the target above the masks.
constexpr int deskSwitchDelayMs = 1500;

using SettingValues = std::vector<std::pair<std::string, std::string>>;

// A complete settings file: the values the focus tests start from (tray icon
// off, so that Wine's own tray window stays away), with `overrides` applied;
// a key not among those values is added.
std::string focusSettingsText(const SettingValues& overrides);

COLORREF colourOf(std::uint32_t rgb);
// At most 60 % of what the point shows undimmed, in every channel: behind a
// mask of the desk's settings.
bool dimmed(COLORREF colour, std::uint32_t undimmedRgb = desktopRgb);

class FocusDesk {
public:
    FocusDesk() = default;
    // The program copied as the placement says rather than as Duskpane.exe into a fresh folder.
    explicit FocusDesk(const ProgramPlacement& placement) : program(placement) {}

    // Opens the stand-ins, then starts the program and waits for its host
    // window and, with `expectMasks`, its backdrop window. Empty when all went
    // well, else what was awaited in vain.
    std::string start(const SettingValues& settings, bool expectMasks = true);

    // A white window; with an owner, a dialog of that owner.
    HWND openTarget(test_support::TargetApp& app, int left, int top, int width, int height, const std::string& title,
                    HWND owner = nullptr, const std::string& className = "DuskpaneTarget",
                    test_support::TargetWindowLayout::Kind kind = test_support::TargetWindowLayout::Kind::Frame);
    // Among the visible windows: the target, the overlay if any, the backdrop.
    bool masksDirectlyBeneath(HWND target) const;
    // What must hold whatever else happened: no mask lies above the window
    // in front, and none is topmost, where it would cover the next one.
    bool windowInFrontIsClear(HWND front) const;
    // Looks again for the overlay (it opens inside the backdrop's creation).
    void findMasks() { masks = maskWindowsOf(program.processId(), host); }
    // Looks for the overlay of the combined modes until it is there, at most 5 s.
    bool waitForOverlay();
    // Closes the program at the end of a test (ProgramUnderTest::close).
    void close() { program.close(host); }

    int screenWidth = 0, screenHeight = 0;
    test_support::TargetApp shell;  // the desktop and the taskbars
    test_support::TargetApp apps;   // ordinary target windows
    ProgramUnderTest program;
    HWND desktop = nullptr, taskbar = nullptr, host = nullptr;
    // On each further screen, the taskbar Windows 10 and 11 show there; Wine has none.
    std::vector<HWND> secondaryTaskbars;
    MaskWindows masks;
    // From starting the program to its backdrop shown, as start() saw it.
    double firstMaskShownMs = 0;
};

}  // namespace duskpane::e2e
