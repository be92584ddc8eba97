// The masks at a fraction of their opacity, as a fade steps them: each kind
// of window in the way it can be made fainter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/process_state.h"
#include "mask/plan_effect.h"
#include "mask/alpha.h"
#include "mask/mask_opacity.h"
#include "mask/mask_windows.h"
#include "mask/picture_preparation.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/host_window_fake.h"

namespace duskpane {
namespace {

using fake::hostWindowFake;
using fake::recordedCalls;
using Calls = std::vector<std::string>;

class MaskOpacity : public testing::Test {
protected:
    void SetUp() override {
        // First: it releases the picture of the case before, a call of its own.
        releaseProcessState();
        fake::resetAllFakes();
        hostWindowFake().window = 0x10;
        Settings& settings = processState().settings;
        settings.opacity = 60;  // alpha 153
        settings.backgroundImage = "C:\\clips\\dusk.mp4";
    }
    void TearDown() override { releaseProcessState(); }

    // The mode's windows on a screen of 300 x 240 less a taskbar 40 high (and,
    // with `twoScreens`, on a second beside it, masked too), a picture of the
    // masks' size, 300 x 200, prepared for the picture modes.
    void openInMode(std::int32_t mode, bool twoScreens = false) {
        ProcessState& state = processState();
        state.settings.effectMode = mode;
        state.settings.maskedScreens = twoScreens ? 1 : 0;
        MaskState& mask = state.mask;
        std::vector<platform::Monitor> monitors{{{0, 0, 300, 240}, true}};
        if (twoScreens) monitors.push_back({{300, 0, 300, 240}, false});
        mask.plan = planEffect(
            effectSettingsOf(state.settings),
            EffectEnvironment{BlurSupport{12, false}, "C:\\Tools", monitors, ScreenRect{0, 200, 300, 40}},
            EffectPlan{});
        mask.pictures.push_back(SizedPicture{PreparedPicture({300, 200}), PictureOrigin{.size = {300, 200}}});
        openMaskWindows(mask, mask.plan, 0x10, false);
    }

    // The calls that change what the windows show, in order.
    static Calls opacityCalls() {
        Calls found;
        for (const std::string& call : recordedCalls()) {
            if (call.rfind("setLayeredWindowAlpha ", 0) == 0 || call.rfind("presentSurface ", 0) == 0 ||
                call.rfind("showWindow ", 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    // "picture N" stands for the prepared picture handed over at constant alpha N.
    static Calls resolved(Calls calls) {
        for (std::string& call : calls) {
            if (call.rfind("picture ", 0) == 0) call = pictureAt(std::stoi(call.substr(8)));
        }
        return calls;
    }
    static std::string pictureAt(int alpha) {
        const MaskState& mask = processState().mask;
        return "presentSurface " + std::to_string(mask.screens.at(0).backdropWindow) + " " +
               std::to_string(preparedPictureAt(mask, {300, 200})->surface()) + " 300x200" +
               (alpha == 255 ? "" : " alpha " + std::to_string(alpha));
    }
};

// A constant alpha is scaled, a picture handed over again with a scaled
// constant alpha, a frosted layer left alone; nothing is shown or hidden.
TEST_F(MaskOpacity, EachWindowIsMadeFainterInItsOwnWay) {
    const struct {
        std::int32_t mode;
        const char* what;
        Calls atHalf;
        Calls atWhole;  // exactly what the windows opened with
    } cases[] = {
        {0, "plain", {"setLayeredWindowAlpha mask1 77"}, {"setLayeredWindowAlpha mask1 153"}},
        {1, "frosted", {}, {}},
        {2, "frosted under plain", {"setLayeredWindowAlpha mask2 77"}, {"setLayeredWindowAlpha mask2 153"}},
        {3, "picture", {"picture 128"}, {"picture 255"}},
        {4, "frosted picture", {"picture 128"}, {"picture 255"}},
        {5, "clip", {"setLayeredWindowAlpha mask1 77"}, {"setLayeredWindowAlpha mask1 153"}},
        {6, "frosted under clip", {"setLayeredWindowAlpha mask2 77"}, {"setLayeredWindowAlpha mask2 153"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + c.what);
        SetUp();
        openInMode(c.mode);
        recordedCalls().clear();
        setMasksOpacityFraction(processState().mask, 0.5);
        EXPECT_EQ(opacityCalls(), resolved(c.atHalf));
        recordedCalls().clear();
        setMasksOpacityFraction(processState().mask, 1.0);
        EXPECT_EQ(opacityCalls(), resolved(c.atWhole));
    }
}

// A rebuild while the masks are faded opens its windows at the same
// fraction, before they are first shown.
// Every screen's windows, not the first screen's alone.
TEST_F(MaskOpacity, EveryScreensWindowsAreMadeFainter) {
    openInMode(0, true);
    recordedCalls().clear();
    setMasksOpacityFraction(processState().mask, 0.5);
    Calls calls = opacityCalls();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{"setLayeredWindowAlpha mask1 77", "setLayeredWindowAlpha mask2 77"}));
}

TEST_F(MaskOpacity, WindowsOpenedLaterStartAtTheFraction) {
    const struct {
        std::int32_t mode;
        std::string firstDrawn;
    } cases[] = {{0, "setLayeredWindowAlpha mask1 0"}, {2, "setLayeredWindowAlpha mask2 0"}, {3, "picture 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        SetUp();
        setMasksOpacityFraction(processState().mask, 0.0);  // no windows yet: nothing to do but remember it
        EXPECT_TRUE(recordedCalls().empty()) << testing::PrintToString(recordedCalls());
        openInMode(c.mode);
        EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {resolved({c.firstDrawn}).front(), "shown mask1"}))
            << testing::PrintToString(recordedCalls());
    }
}

TEST_F(MaskOpacity, TheAlphaAtAFractionRoundsAndStaysInRange) {
    const struct {
        int alpha;
        double fraction;
        int expected;
    } cases[] = {{153, 0.0, 0}, {153, 1.0, 153}, {153, 0.5, 77}, {255, 0.5, 128},
                 {255, 1.0, 255}, {1, 0.4, 0},   {153, 1.5, 153}, {153, -0.5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(alphaAtFraction(static_cast<std::uint8_t>(c.alpha), c.fraction), c.expected)
            << c.alpha << " at " << c.fraction;
    }
}

}  // namespace
}  // namespace duskpane
