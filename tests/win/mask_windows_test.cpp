#include <gtest/gtest.h>

#include "app/process_state.h"
#include "mask/frosted_glass.h"
#include "mask/mask_windows.h"
#include "tests/win/desktop_probe.h"

namespace duskpane {
namespace {

using testing_win::awaitScreenPixel;
using testing_win::clickAt;
using testing_win::colourText;
using testing_win::pumpFor;
using testing_win::pumpUntil;
using testing_win::StandInWindow;
using testing_win::zOrderIndex;

constexpr COLORREF standInGreen = RGB(0, 200, 0);
constexpr MaskRect maskRect{50, 60, 800, 600};
constexpr POINT probe{300, 300};  // inside the mask and the stand-in

HWND hwndOf(WindowId window) { return reinterpret_cast<HWND>(window); }

// Plays the program's host window: an ownerless tool window out of sight.
class OwnerWindow {
public:
    OwnerWindow() {
        window_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "Duskpane", WS_POPUP, -100, -100, 100, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
    ~OwnerWindow() { DestroyWindow(window_); }
    HWND handle() const { return window_; }

private:
    HWND window_;
};

class MaskWindowsFixture : public testing::Test {
protected:
    void SetUp() override {
        releaseProcessState();
        ProcessState& state = processState();
        state.settings.backgroundColour = RGB(255, 0, 0);
        state.settings.opacity = 60;
        state.effect.maskRect = maskRect;
        state.effect.screenWidth = GetSystemMetrics(SM_CXSCREEN);
        state.effect.screenHeight = GetSystemMetrics(SM_CYSCREEN);
        state.effect.osClass = classifyOs();
    }
    void TearDown() override {
        destroyMaskWindows();
        pumpFor(50);
        releaseProcessState();
    }

    void open(std::int32_t mode) {
        processState().settings.effectMode = mode;
        openBackdropWindow(reinterpret_cast<WindowId>(owner.handle()), false);
        pumpFor(300);
    }
    HWND backdrop() const { return hwndOf(processState().effect.backdropWindow); }
    HWND overlay() const { return hwndOf(processState().effect.overlayWindow); }

    StandInWindow below{RECT{100, 100, 700, 500}, standInGreen};
    OwnerWindow owner;
};

using MaskWindows = MaskWindowsFixture;

TEST_F(MaskWindows, ObservePixels) {
    for (std::int32_t mode : {0, 1, 2, 3, 4, 7}) {
        SetUp();
        open(mode);
        pumpFor(700);
        const COLORREF seen = testing_win::screenPixel(probe.x, probe.y);
        printf("mode %d pixel %s z: below %d backdrop %d overlay %d owner %d fg %p back %p ov %p\n", mode,
               colourText(seen).c_str(), zOrderIndex(below.handle()), zOrderIndex(backdrop()),
               zOrderIndex(overlay()), zOrderIndex(owner.handle()), (void*)GetForegroundWindow(), (void*)backdrop(),
               (void*)overlay());
        BYTE alpha = 0;
        DWORD flags = 0;
        COLORREF key = 0;
        BOOL ok = GetLayeredWindowAttributes(backdrop(), &key, &alpha, &flags);
        printf("  ex %08lx layered attrs %d alpha %d flags %lu prop %p\n", GetWindowLongA(backdrop(), GWL_EXSTYLE), ok,
               alpha, flags, GetPropA(backdrop(), "transparent_tmp"));
        testing_win::saveScreenshot("observe-mode-" + std::to_string(mode));
        setMasksVisible(false);
        pumpFor(300);
        printf("  hidden: fg %p vis %d pixel %s\n", (void*)GetForegroundWindow(), IsWindowVisible(backdrop()),
               colourText(testing_win::screenPixel(probe.x, probe.y)).c_str());
        setMasksVisible(true);
        pumpFor(300);
        printf("  shown: fg %p vis %d z below %d backdrop %d overlay %d\n", (void*)GetForegroundWindow(),
               IsWindowVisible(backdrop()), zOrderIndex(below.handle()), zOrderIndex(backdrop()),
               zOrderIndex(overlay()));
        clickAt(probe.x, probe.y);
        const int before = below.clicks();
        pumpUntil([&] { return below.clicks() > before; }, 1000);
        printf("  click reached below: %d; WindowFromPoint %p\n", below.clicks() - before,
               (void*)WindowFromPoint(probe));
        TearDown();
    }
}

}  // namespace
}  // namespace duskpane
