// The mode table, the composition rule and the opacity, as one table over the
// plan function: the only place the effect is derived.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mask/plan_effect.h"

namespace duskpane {
namespace {

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// A layer as its steps, in the order its window takes them.
std::string describe(const MaskLayer& layer) {
    std::vector<std::string> steps;
    if (layer.background) steps.push_back(*layer.background == 0 ? "black" : "colour " + hex(*layer.background));
    if (layer.blur == Blur::BlurBehind) steps.push_back("blur-behind");
    if (layer.blur == Blur::AccentPolicy) steps.push_back("accent");
    if (layer.picture) steps.push_back("picture");
    if (layer.clip) steps.push_back("clip");
    if (layer.finish == MaskLayer::Finish::ConstantAlpha) steps.push_back("alpha " + std::to_string(layer.alpha));
    if (layer.finish == MaskLayer::Finish::ClickThrough) steps.push_back("click-through");
    if (steps.empty()) return "as opened";
    std::string text = steps.front();
    for (std::size_t i = 1; i < steps.size(); ++i) text += ", " + steps[i];
    return text;
}

// "mode M: backdrop / overlay | picture or clip", the backdrop beneath the overlay.
std::string describe(const EffectPlan& plan) {
    if (plan.screens.size() != 1) return "screens: " + std::to_string(plan.screens.size());
    const ScreenMasks& screen = plan.screens.front();
    std::string text = "mode " + std::to_string(plan.mode) + ": " + describe(screen.backdrop);
    if (screen.overlay) text += " / " + describe(*screen.overlay);
    if (plan.picture) text += " | picture " + plan.picture->source + " at " + std::to_string(plan.picture->opacity) + "%";
    if (plan.clip) {
        text += " | clip " + plan.clip->path + " " + std::to_string(plan.clip->width) + "x" +
                std::to_string(plan.clip->height);
    }
    return text;
}

constexpr std::int32_t unknownSix = 0, ntFour = 4, twoThousand = 5, xp = 6, server2003 = 7, vista = 8, seven = 9,
                       eight = 10, eightOne = 11, ten = 12;

// Opacity 1 gives the alpha 2 (1 x 2.55 truncated), 100 gives 254 (the
// product in double lies just under 255), and 101 is not held to 100: it gives
// 257, of which the window takes the low byte, 1, and is almost clear. The
// picture's own alpha is scaled by the percentage held to 0..100.
TEST(PlanEffect, TheModesTheCompositionRuleAndTheOpacityOnOneScreen) {
    const struct {
        std::int32_t osClass;
        bool compositionOn;
        std::int32_t mode;
        std::int32_t opacity;
        std::string plan;
    } cases[] = {
        // Windows 10 and later blur with the accent policy; composition is never asked.
        {ten, true, 0, 1, "mode 0: colour 0xFF, alpha 2"},
        {ten, true, 1, 1, "mode 1: black, accent, click-through"},
        {ten, true, 2, 1, "mode 2: black, accent, click-through / colour 0xFF, alpha 2"},
        {ten, true, 3, 1, "mode 3: picture, click-through | picture dusk at 1%"},
        {ten, true, 4, 1, "mode 4: black, accent, picture, click-through | picture dusk at 1%"},
        {ten, true, 5, 1, "mode 5: clip, alpha 2 | clip C:\\Tools\\dusk 1920x1080"},
        {ten, true, 6, 1, "mode 6: black, accent, click-through / clip, alpha 2 | clip C:\\Tools\\dusk 1920x1080"},
        {ten, false, 0, 100, "mode 0: colour 0xFF, alpha 254"},
        {ten, false, 1, 100, "mode 1: black, accent, click-through"},
        {ten, false, 2, 100, "mode 2: black, accent, click-through / colour 0xFF, alpha 254"},
        {ten, false, 3, 100, "mode 3: picture, click-through | picture dusk at 100%"},
        {ten, false, 4, 100, "mode 4: black, accent, picture, click-through | picture dusk at 100%"},
        {ten, false, 5, 100, "mode 5: clip, alpha 254 | clip C:\\Tools\\dusk 1920x1080"},
        {ten, false, 6, 100,
         "mode 6: black, accent, click-through / clip, alpha 254 | clip C:\\Tools\\dusk 1920x1080"},
        // Windows 7 with composition: the blur-behind of the desktop window manager.
        {seven, true, 0, 101, "mode 0: colour 0xFF, alpha 1"},
        {seven, true, 1, 101, "mode 1: black, blur-behind, click-through"},
        {seven, true, 2, 101, "mode 2: black, blur-behind, click-through / colour 0xFF, alpha 1"},
        {seven, true, 3, 101, "mode 3: picture, click-through | picture dusk at 100%"},
        {seven, true, 4, 101, "mode 4: black, blur-behind, picture, click-through | picture dusk at 100%"},
        {seven, true, 5, 101, "mode 5: clip, alpha 1 | clip C:\\Tools\\dusk 1920x1080"},
        {seven, true, 6, 101,
         "mode 6: black, blur-behind, click-through / clip, alpha 1 | clip C:\\Tools\\dusk 1920x1080"},
        // Windows 7 without composition: each frosted mode falls to its plain counterpart.
        {seven, false, 0, 1, "mode 0: colour 0xFF, alpha 2"},
        {seven, false, 1, 1, "mode 0: colour 0xFF, alpha 2"},
        {seven, false, 2, 1, "mode 0: colour 0xFF, alpha 2"},
        {seven, false, 3, 1, "mode 3: picture, click-through | picture dusk at 1%"},
        {seven, false, 4, 1, "mode 3: picture, click-through | picture dusk at 1%"},
        {seven, false, 5, 1, "mode 5: clip, alpha 2 | clip C:\\Tools\\dusk 1920x1080"},
        {seven, false, 6, 1, "mode 5: clip, alpha 2 | clip C:\\Tools\\dusk 1920x1080"},
        // Vista follows the rule of 7.
        {vista, true, 2, 100, "mode 2: black, blur-behind, click-through / colour 0xFF, alpha 254"},
        {vista, false, 2, 100, "mode 0: colour 0xFF, alpha 254"},
        // Every other version keeps the frosted modes, with no blur to ask for.
        {eight, false, 1, 100, "mode 1: black, click-through"},
        {eightOne, false, 4, 100, "mode 4: black, picture, click-through | picture dusk at 100%"},
        {xp, false, 6, 1, "mode 6: black, click-through / clip, alpha 2 | clip C:\\Tools\\dusk 1920x1080"},
        {server2003, false, 2, 1, "mode 2: black, click-through / colour 0xFF, alpha 2"},
        {twoThousand, false, 1, 1, "mode 1: black, click-through"},
        {ntFour, false, 1, 1, "mode 1: black, click-through"},
        {unknownSix, false, 1, 1, "mode 1: black, click-through"},
        // A value outside the modes: a backdrop that is only placed.
        {ten, true, 7, 100, "mode 7: as opened"},
        {seven, false, -1, 100, "mode -1: as opened"},
        {seven, false, INT_MAX, 100, "mode 2147483647: as opened"},
    };
    for (const auto& c : cases) {
        const EffectSettings settings{c.mode, 255, "dusk", c.opacity, false};
        const EffectEnvironment environment{BlurSupport{c.osClass, c.compositionOn}, "C:\\Tools",
                                            {{{0, 0, 1920, 1080}, true}}, ScreenRect{0, 1040, 1920, 40}};
        const EffectPlan plan = planEffect(settings, environment, EffectPlan{});
        const std::string where = "class " + std::to_string(c.osClass) + (c.compositionOn ? ", composition on" : "") +
                                  ", mode " + std::to_string(c.mode) + ", opacity " + std::to_string(c.opacity);
        EXPECT_EQ(describe(plan), c.plan) << where;
        ASSERT_EQ(plan.screens.size(), 1u) << where;
        EXPECT_EQ(plan.screens[0].screen, (ScreenRect{0, 0, 1920, 1080})) << where;
        EXPECT_EQ(plan.screens[0].taskbar, (ScreenRect{0, 1040, 1920, 40})) << where;
        EXPECT_EQ(plan.screens[0].rect, (MaskRect{0, 0, 1920, 1040})) << where;
    }
}

// Each masked screen as "left,top widthxheight: backdrop / overlay", where its
// windows lie and what they hold; "(primary)" marks the primary's.
std::vector<std::string> screensOf(const EffectPlan& plan) {
    std::vector<std::string> screens;
    for (const ScreenMasks& screen : plan.screens) {
        const MaskRect& r = screen.rect;
        std::string text = std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
                           std::to_string(r.height) + (screen.primary ? " (primary)" : "") + ": " +
                           describe(screen.backdrop);
        if (screen.overlay) text += " / " + describe(*screen.overlay);
        screens.push_back(text);
    }
    return screens;
}

// A desk of three screens as the system lists them: one left of the primary at
// negative x, with its taskbar along its left edge; the primary with the
// taskbar at the bottom; one to the right with its own taskbar at the bottom.
const platform::Monitor leftScreen{{-1280, 0, 1280, 720}, false};
const platform::Monitor primaryScreen{{0, 0, 1920, 1080}, true};
const platform::Monitor rightScreen{{1920, 0, 1280, 1024}, false};
const ScreenRect primaryTaskbar{0, 1040, 1920, 40};
const ScreenRect leftTaskbar{-1280, 0, 60, 720};
const ScreenRect rightTaskbar{1920, 984, 1280, 40};

EffectEnvironment threeScreens(std::vector<ScreenRect> secondaryTaskbars, ScreenRect frontScreen) {
    return EffectEnvironment{BlurSupport{12, true}, "C:\\Tools", {leftScreen, primaryScreen, rightScreen},
                             primaryTaskbar, std::move(secondaryTaskbars), frontScreen};
}

TEST(PlanEffect, WhichScreensAreMaskedAndWhereOnEach) {
    const std::string plain = "colour 0xFF, alpha 153";
    const std::string primary = "0,0 1920x1040 (primary): " + plain;
    const std::string left = "-1220,0 1220x720: " + plain;
    const std::string right = "1920,0 1280x984: " + plain;
    const std::vector<ScreenRect> bothTaskbars{rightTaskbar, leftTaskbar};
    const struct {
        const char* name;
        std::int32_t maskedScreens;
        std::vector<ScreenRect> secondaryTaskbars;
        ScreenRect frontScreen;
        bool autoHides;
        std::vector<std::string> screens;
    } cases[] = {
        {"0: the primary alone", 0, bothTaskbars, rightScreen.rect, false, {primary}},
        {"1: every screen, the primary first", 1, bothTaskbars, {}, false, {primary, left, right}},
        {"2, in front on the primary", 2, bothTaskbars, primaryScreen.rect, false, {primary}},
        {"2, in front on the right", 2, bothTaskbars, rightScreen.rect, false, {right}},
        {"2, in front on the left", 2, bothTaskbars, leftScreen.rect, false, {left}},
        {"2, in front on a screen now gone", 2, bothTaskbars, {3200, 0, 800, 600}, false, {primary}},
        {"3 counts as 0", 3, bothTaskbars, rightScreen.rect, false, {primary}},
        {"-1 counts as 0", -1, bothTaskbars, rightScreen.rect, false, {primary}},
        {"screens without taskbars of their own are covered whole", 1, {}, {}, false,
         {primary, "-1280,0 1280x720: " + plain, "1920,0 1280x1024: " + plain}},
        // Each taskbar goes to the screen it lies on, whatever the order Windows lists them in.
        {"the taskbars listed the other way", 1, {leftTaskbar, rightTaskbar}, {}, false, {primary, left, right}},
        {"a taskbar lying mostly on another screen is not this one's", 1, {{1880, 984, 60, 40}}, {}, false,
         {primary, "-1280,0 1280x720: " + plain, "1920,0 1280x1024: " + plain}},
        // A hidden taskbar keeps 2 pixels of every screen's edge, as on the primary.
        {"hiding taskbars", 1, bothTaskbars, {}, true,
         {"0,0 1920x1078 (primary): " + plain, "-1220,0 1278x720: " + plain, "1920,0 1280x1022: " + plain}},
    };
    for (const auto& c : cases) {
        const EffectSettings settings{0, 255, "dusk", 60, c.autoHides, c.maskedScreens};
        const EffectPlan plan = planEffect(settings, threeScreens(c.secondaryTaskbars, c.frontScreen), EffectPlan{});
        EXPECT_EQ(screensOf(plan), c.screens) << c.name;
    }
}

// A taskbar that tells no edge leaves the primary as the last layout had it,
// and before any layout as the whole screen; one that appears later is laid
// out around. Each step is a rebuild from the plan of the step before.
TEST(PlanEffect, ThePrimaryWithoutARecognisedTaskbar) {
    const ScreenRect whole{0, 0, 1920, 1080};
    const ScreenRect wineTray{0, 0, 32, 24};
    const struct {
        const char* name;
        std::int32_t maskedScreens;
        ScreenRect taskbar;
        ScreenRect frontScreen;
        bool autoHides;
        std::vector<MaskRect> primaryRects;  // one per rebuild: before, then after
    } cases[] = {
        {"no taskbar, then the taskbar at the bottom", 0, {}, {}, false, {whole, {0, 0, 1920, 1040}}},
        {"Wine's tray window, then the taskbar", 0, wineTray, {}, false, {whole, {0, 0, 1920, 1040}}},
        {"a taskbar covering the screen, hiding", 0, whole, {}, true, {whole, {0, 0, 1920, 1078}}},
        {"every screen masked", 1, {}, {}, false, {whole, {0, 0, 1920, 1040}}},
        {"in front on the primary", 2, wineTray, primaryScreen.rect, false, {whole, {0, 0, 1920, 1040}}},
    };
    for (const auto& c : cases) {
        const EffectSettings settings{0, 255, "dusk", 60, c.autoHides, c.maskedScreens};
        EffectEnvironment unrecognised = threeScreens({}, c.frontScreen);
        unrecognised.taskbar = c.taskbar;
        EffectEnvironment recognised = unrecognised;
        recognised.taskbar = primaryTaskbar;

        const EffectPlan first = planEffect(settings, unrecognised, EffectPlan{});
        ASSERT_FALSE(first.screens.empty()) << c.name;
        EXPECT_TRUE(first.screens[0].primary) << c.name;
        EXPECT_EQ(first.screens[0].rect, c.primaryRects[0]) << c.name << ": the first layout";
        const EffectPlan later = planEffect(settings, recognised, first);
        EXPECT_EQ(later.screens.at(0).rect, c.primaryRects[1]) << c.name << ": the taskbar appeared";
        // Gone or unrecognised again, the taskbar leaves the layout it had.
        const EffectPlan after = planEffect(settings, unrecognised, later);
        EXPECT_EQ(after.screens.at(0).rect, c.primaryRects[1]) << c.name << ": the taskbar gone again";
    }

    // With the masks on another screen the last plan holds no primary: back on
    // the primary, an unrecognised taskbar leaves it whole.
    const EffectSettings inFront{0, 255, "dusk", 60, false, ScreenInFront};
    EffectEnvironment onTheRight = threeScreens({rightTaskbar}, rightScreen.rect);
    onTheRight.taskbar = wineTray;
    const EffectPlan right = planEffect(inFront, onTheRight, EffectPlan{});
    ASSERT_EQ(right.screens.size(), 1u);
    EXPECT_FALSE(right.screens[0].primary);
    EffectEnvironment onThePrimary = onTheRight;
    onThePrimary.frontScreen = primaryScreen.rect;
    EXPECT_EQ(planEffect(inFront, onThePrimary, right).screens.at(0).rect, whole);
}

// The clip plays on the primary alone, as large as that screen; the others
// show the plain mask (over the frosted layer where the mode has one). With
// the primary not masked the plan still has the clip, for the player that
// waits for the primary. The picture is drawn on every screen.
TEST(PlanEffect, TheClipStaysOnThePrimaryAndThePictureGoesEverywhere) {
    const std::string right = "1920,0 1280x984";
    const std::string plain = "colour 0xFF, alpha 153";
    const std::string frosted = "black, accent, click-through";
    const struct {
        std::int32_t mode;
        std::int32_t maskedScreens;
        std::vector<std::string> screens;
        std::string media;
    } cases[] = {
        {5, 1, {"0,0 1920x1040 (primary): clip, alpha 153", right + ": " + plain}, "clip 1920x1080"},
        {6, 1, {"0,0 1920x1040 (primary): " + frosted + " / clip, alpha 153", right + ": " + frosted + " / " + plain},
         "clip 1920x1080"},
        {5, 2, {right + ": " + plain}, "clip 1920x1080"},
        {6, 2, {right + ": " + frosted + " / " + plain}, "clip 1920x1080"},
        {0, 2, {right + ": " + plain}, "none"},
        {3, 1, {"0,0 1920x1040 (primary): picture, click-through", right + ": picture, click-through"},
         "picture dusk"},
        {4, 2, {right + ": black, accent, picture, click-through"}, "picture dusk"},
    };
    for (const auto& c : cases) {
        const std::string where = "mode " + std::to_string(c.mode) + ", 遮罩屏幕 " + std::to_string(c.maskedScreens);
        const EffectSettings settings{c.mode, 255, "dusk", 60, false, c.maskedScreens};
        EffectEnvironment environment = threeScreens({rightTaskbar}, rightScreen.rect);
        environment.monitors = {primaryScreen, rightScreen};
        const EffectPlan plan = planEffect(settings, environment, EffectPlan{});
        EXPECT_EQ(screensOf(plan), c.screens) << where;
        std::string media = "none";
        if (plan.clip) media = "clip " + std::to_string(plan.clip->width) + "x" + std::to_string(plan.clip->height);
        if (plan.picture) media = "picture " + plan.picture->source;
        EXPECT_EQ(media, c.media) << where;
    }
}

// 图像适配 1 fills, 2 fits beside bands of the mask colour; every other value
// stretches, and a colour that no band shows is left out of the picture's plan.
TEST(PlanEffect, ThePictureFitAndTheColourBesideAFittedPicture) {
    const struct {
        std::int32_t mode;
        std::int32_t pictureFit;
        std::optional<PictureFraming> framing;  // none: no picture
    } cases[] = {
        {3, 0, PictureFraming{PictureFit::Stretch, 0}},    {3, 1, PictureFraming{PictureFit::Fill, 0}},
        {3, 2, PictureFraming{PictureFit::Fit, 0x123456}}, {4, 2, PictureFraming{PictureFit::Fit, 0x123456}},
        {4, 1, PictureFraming{PictureFit::Fill, 0}},       {3, 3, PictureFraming{PictureFit::Stretch, 0}},
        {3, -1, PictureFraming{PictureFit::Stretch, 0}},   {3, INT_MAX, PictureFraming{PictureFit::Stretch, 0}},
        {0, 2, std::nullopt},                              {5, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        EffectSettings settings{c.mode, 0x123456, "C:\\photo.jpg", 60, false};
        settings.pictureFit = c.pictureFit;
        const EffectEnvironment environment{BlurSupport{ten, true}, "C:\\Tools", {primaryScreen}, ScreenRect{}};
        const EffectPlan plan = planEffect(settings, environment, EffectPlan{});
        const std::string where = "mode " + std::to_string(c.mode) + ", 图像适配 " + std::to_string(c.pictureFit);
        ASSERT_EQ(plan.picture.has_value(), c.framing.has_value()) << where;
        if (c.framing) {
            EXPECT_EQ(plan.picture->framing, *c.framing) << where;
        }
    }
}

}  // namespace
}  // namespace duskpane
