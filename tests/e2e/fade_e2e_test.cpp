// The fade as a user sees it, read from the screen at a point of the desktop
// beside the window in front: at start it darkens step by step to the colour
// the mask has without a fade; switched off by the hotkey, it brightens step
// by step back to the desktop's own colour while the mask is still shown, and
// only then does the mask hide. In both display modes: the modal one steps
// its fade from the timer its backdrop's own loop dispatches.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/focus_desk.h"
#include "tests/e2e/tray_driver.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::colourText;
using test_support::describeWindowsDownTo;
using test_support::saveScreenshot;
using test_support::screenPixel;
using test_support::waitUntil;

namespace {

constexpr DWORD settleMs = 5000;
// Black at 背景透明 60, the alpha 153 of a mask without a fade.
constexpr int maskAlpha = 153;
// A point of the desktop that no window covers, above the taskbar.
constexpr int pointX = 100, pointY = 800;

// The desktop under the black mask as the compositor blends it.
COLORREF dimmedDesktop() {
    const COLORREF desktop = colourOf(desktopRgb);
    const auto dim = [](int channel) { return (channel * (255 - maskAlpha) + 127) / 255; };
    return RGB(dim(GetRValue(desktop)), dim(GetGValue(desktop)), dim(GetBValue(desktop)));
}

bool closeTo(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 1;
}

// How far the mask has risen by the look of the blue channel: 0 clear, 1 at its own opacity.
double levelOf(COLORREF colour) {
    const int clear = GetBValue(colourOf(desktopRgb));
    return static_cast<double>(clear - GetBValue(colour)) / (clear - GetBValue(dimmedDesktop()));
}

int brightness(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); }

struct Sample {
    COLORREF colour = 0;
    bool maskShown = false;
};

std::string describe(const std::vector<Sample>& samples) {
    std::string text;
    for (const Sample& sample : samples) {
        text += "\n  " + colourText(sample.colour) + (sample.maskShown ? "" : " (mask hidden)");
    }
    return text;
}

// How many samples lie clearly between the two ends of the fade.
int samplesBetween(const std::vector<Sample>& samples) {
    int between = 0;
    for (const Sample& sample : samples) {
        if (!closeTo(sample.colour, colourOf(desktopRgb)) && !closeTo(sample.colour, dimmedDesktop())) ++between;
    }
    return between;
}

// Whether the brightness only ever moves one way (`falling` or rising), a
// step of rounding aside.
bool monotonic(const std::vector<Sample>& samples, bool falling) {
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const int step = brightness(samples[i].colour) - brightness(samples[i - 1].colour);
        if (falling ? step > 1 : step < -1) return false;
    }
    return true;
}

class FadeE2E : public testing::TestWithParam<int> {
protected:
    void TearDown() override { desk.close(); }

    // The point as often as the screen can be read, until `done` holds for a
    // sample or 10 s have passed.
    std::vector<Sample> sampleUntil(const std::function<bool(const Sample&)>& done) const {
        std::vector<Sample> samples;
        waitUntil(
            [&] {
                samples.push_back(Sample{screenPixel(pointX, pointY), IsWindowVisible(desk.masks.backdrop) != FALSE});
                return done(samples.back());
            },
            10000, 5);
        return samples;
    }

    void screenshot(const std::string& label) {
        saveScreenshot("FadeE2E-DisplayMode" + std::to_string(GetParam()) + "-" + label);
    }

    FocusDesk desk;
};

TEST_P(FadeE2E, TheMaskRisesAtStartAndSinksBeforeItHides) {
    // The backdrop is found once it is shown; the fade has begun by then.
    ASSERT_EQ(desk.start({{"淡入淡出", "1000"},
                          {"显示方式", std::to_string(GetParam())},
                          {"开关热键", "CTRL+F8键"}}),
              "");
    const std::vector<Sample> rise =
        sampleUntil([](const Sample& sample) { return closeTo(sample.colour, dimmedDesktop()); });
    screenshot("1-risen");
    ASSERT_TRUE(closeTo(rise.back().colour, dimmedDesktop()))
        << "the point should end at " << colourText(dimmedDesktop()) << ", the mask's colour without a fade; read:"
        << describe(rise);
    EXPECT_GE(samplesBetween(rise), 3) << "the mask should rise step by step; read:" << describe(rise);
    EXPECT_TRUE(monotonic(rise, true)) << "the point should only grow darker; read:" << describe(rise);
    Sleep(300);
    EXPECT_TRUE(closeTo(screenPixel(pointX, pointY), dimmedDesktop()))
        << "the mask should stay at its own opacity once risen; it reads "
        << colourText(screenPixel(pointX, pointY));

    // A window in front, which also gives Wine the keyboard focus the hotkey needs.
    HWND editor = desk.openTarget(desk.apps, 200, 150, 600, 400, "Editor");
    ASSERT_NE(editor, nullptr) << "the helper could not open the editor";
    desk.apps.bringForward(editor);
    ASSERT_TRUE(waitUntil([&] { return desk.masksDirectlyBeneath(editor); }, settleMs))
        << "waited 5 s for the mask to lie directly beneath the editor; from the front:"
        << describeWindowsDownTo(desk.masks.backdrop);

    pressKeys({VK_CONTROL, VK_F8});
    const std::vector<Sample> sink = sampleUntil([](const Sample& sample) { return !sample.maskShown; });
    screenshot("2-switched-off");
    ASSERT_FALSE(sink.back().maskShown) << "waited 10 s for the mask to hide; read:" << describe(sink);
    EXPECT_GE(samplesBetween(sink), 3) << "the mask should sink step by step; read:" << describe(sink);
    EXPECT_TRUE(monotonic(sink, false)) << "the point should only grow brighter; read:" << describe(sink);
    // The last sample with the mask still shown: all but clear by then. The
    // last step sets it clear and hides it in one go, so the screen may never
    // be read in between; the step before is at most a few per cent.
    const auto lastShown = std::find_if(sink.rbegin(), sink.rend(), [](const Sample& s) { return s.maskShown; });
    ASSERT_NE(lastShown, sink.rend()) << "the mask hid at once, without a fade; read:" << describe(sink);
    EXPECT_LE(levelOf(lastShown->colour), 0.05)
        << "the mask should be all but clear before it hides; read:" << describe(sink);
    EXPECT_EQ(colourText(screenPixel(pointX, pointY)), colourText(colourOf(desktopRgb)));
}

INSTANTIATE_TEST_SUITE_P(DisplayModes, FadeE2E, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
}  // namespace duskpane::e2e
