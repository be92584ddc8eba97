#pragma once
// A desk for the mask windows under test: an owner playing the program's host
// window and a green stand-in playing the user's window below the masks.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/process_state.h"
#include "mask/plan_effect.h"
#include "mask/frosted_glass.h"
#include "mask/mask_windows.h"
#include "mask/video_layer.h"
#include "tests/support/message_pump.h"
#include "tests/win/desktop_probe.h"

namespace duskpane::testing_win {

constexpr COLORREF standInGreen = RGB(0, 200, 0);
constexpr MaskRect testMaskRect{50, 60, 800, 600};
constexpr POINT probePoint{300, 300};  // inside the mask and the stand-in

// Plays the program's host window: an ownerless tool window out of sight.
class OwnerWindow {
public:
    OwnerWindow() {
        window_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "Duskpane", WS_POPUP, -100, -100, 100, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
    ~OwnerWindow() { DestroyWindow(window_); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND handle() const { return window_; }

private:
    HWND window_;
};

class MaskDesk : public testing::Test {
protected:
    void SetUp() override {
        releaseProcessState();
        ProcessState& state = processState();
        state.settings.backgroundColour = RGB(255, 0, 0);
        state.settings.opacity = 60;
        // Composition taken as on, so that the frosted modes are built as on
        // a Windows 7 with Aero and not lowered by the composition rule.
        state.blurSupport = BlurSupport{classifyOs(), true};
    }
    void TearDown() override {
        destroyMaskWindows(processState().mask);
        closeVideoLayer(processState().mask);
        test_support::pumpMessagesFor(50);
        releaseProcessState();
    }

    // The plan of the mode on this screen, its windows placed at the test's rectangle.
    static EffectPlan planOfMode(std::int32_t mode) {
        ProcessState& state = processState();
        state.settings.effectMode = mode;
        const EffectEnvironment environment{
            state.blurSupport,
            state.runDirectory,
            {{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true}}};
        EffectPlan plan = planEffect(effectSettingsOf(state.settings), environment, EffectPlan{});
        plan.screens.front().rect = testMaskRect;
        return plan;
    }
    void open(std::int32_t mode) {
        ProcessState& state = processState();
        openMaskWindows(state.mask, planOfMode(mode), reinterpret_cast<WindowId>(owner.handle()), false);
        test_support::pumpMessagesFor(200);
    }
    HWND backdrop() const { return reinterpret_cast<HWND>(processState().mask.screens.at(0).backdropWindow); }
    HWND overlay() const { return reinterpret_cast<HWND>(processState().mask.screens.at(0).overlayWindow); }

    OwnerWindow owner;
    // Made after the owner, so it lies above it: a backdrop sent to the bottom
    // then comes to rest between the two.
    StandInWindow below{RECT{100, 100, 700, 500}, standInGreen};
};

}  // namespace duskpane::testing_win
