#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/process_state.h"
#include "mask/layered_picture.h"
#include "mask/png_control.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/layered_surface_fake.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::layeredSurfaceFake;
using fake::platformFake;

constexpr WindowId window = 0x2000;

long countOf(const std::string& call) {
    const auto& calls = platformFake().calls;
    return std::count(calls.begin(), calls.end(), call);
}

class LayeredSurface : public testing::Test {
protected:
    void SetUp() override {
        fake::resetPlatformFake();
        fake::resetLayeredSurfaceFake();
        releaseProcessState();
        processState().imaging.frameDimensionTime.bytes[0] = 0x6D;
    }
};

TEST_F(LayeredSurface, AttachMakesTheWindowLayeredWithACaretAndOneTimer) {
    PngControl surface;
    EXPECT_TRUE(surface.attach(window));
    EXPECT_TRUE(surface.attach(window));
    EXPECT_EQ(surface.windowHandle(), window);
    EXPECT_TRUE(callsInOrder(platformFake().calls, {
        "setExtendedStyle 8192 524288",
        "createCaret 8192 1x12",
        "startBlinkTimer 8192 64 500",
        "setWindowProperty 8192 PngControl_Time 64",
        "setExtendedStyle 8192 524288",
    }));
    EXPECT_EQ(countOf("startBlinkTimer 8192 64 500"), 1) << "the property keeps a second attach from starting a timer";
    EXPECT_EQ(countOf("setExtendedStyle 8192 524288"), 2) << "the style is set again";
}

TEST_F(LayeredSurface, AttachToNoWindowChangesNothing) {
    PngControl surface;
    surface.attach(window);
    platformFake().calls.clear();
    EXPECT_FALSE(surface.attach(0));
    EXPECT_EQ(surface.windowHandle(), window);
    EXPECT_TRUE(platformFake().calls.empty());
    EXPECT_FALSE(PngControl().isAttached());
}

TEST_F(LayeredSurface, SetBackPngDecodesSelectsTheFirstFrameAndPresents) {
    PngControl surface;
    surface.attach(window);
    EXPECT_TRUE(surface.setBackPng("png bytes", processState().imaging.frameDimensionTime));
    EXPECT_TRUE(callsInOrder(platformFake().calls, {
        "decodePicture png bytes",
        "selectActiveFrame 1793 109 0",
        "setBackPicture 8192 1793",
        "composeAndPresent 8192",
    }));
    EXPECT_TRUE(layeredSurfaceFake().livePictures.empty()) << "the window owns the picture";
}

TEST_F(LayeredSurface, NothingIsShownOrKeptForUndecodableBytesOrWithoutAWindow) {
    PngControl bound;
    bound.attach(window);
    PngControl unbound;
    layeredSurfaceFake().undecodable.insert("junk");
    const struct {
        PngControl* surface;
        std::string bytes;
    } cases[] = {{&bound, ""}, {&bound, "junk"}, {&unbound, "png bytes"}};
    for (const auto& c : cases) {
        platformFake().calls.clear();
        EXPECT_FALSE(c.surface->setBackPng(c.bytes, processState().imaging.frameDimensionTime)) << c.bytes;
        EXPECT_EQ(countOf("composeAndPresent 8192"), 0) << c.bytes;
        EXPECT_TRUE(std::none_of(platformFake().calls.begin(), platformFake().calls.end(),
                                 [](const std::string& call) { return call.rfind("setBackPicture", 0) == 0; }));
        EXPECT_TRUE(layeredSurfaceFake().livePictures.empty()) << "a decoded picture nobody shows is released";
    }
    EXPECT_FALSE(bound.setBackImage(0));
}

TEST_F(LayeredSurface, ShowBackdropPictureBindsOnceAndShowsThePreparedPicture) {
    MaskState& effect = processState().mask;
    effect.backdropWindow = window;
    effect.preparedPicture = "prepared";
    showBackdropPicture(processState().mask, processState().imaging);
    showBackdropPicture(processState().mask, processState().imaging);
    EXPECT_EQ(effect.backdropSurface.windowHandle(), window);
    EXPECT_EQ(countOf("setExtendedStyle 8192 524288"), 1) << "a live binding is kept";
    EXPECT_EQ(countOf("composeAndPresent 8192"), 2);
    EXPECT_TRUE(callsInOrder(platformFake().calls,
                             {"setExtendedStyle 8192 524288", "decodePicture prepared", "composeAndPresent 8192"}));
}

}  // namespace
}  // namespace duskpane
