/*
 * Checks, through the calls the fakes record, that binding a window makes it layered and that a
 * prepared picture is then presented on it at the picture's own size. A surface has to be attached
 * before it can present, while showBackdropPicture does that binding itself when it is first
 * needed. The expectations compare whole call strings, in which the window 0x2000 appears in
 * decimal as 8192.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/process_state.h"
#include "mask/layered_picture.h"
#include "mask/png_control.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane {
namespace {

using fake::callsInOrder;
using fake::recordedCalls;

constexpr WindowId window = 0x2000;

long countOf(const std::string& call) {
    const auto& calls = recordedCalls();
    return std::count(calls.begin(), calls.end(), call);
}

class LayeredSurface : public testing::Test {
protected:
    // The call record and the process state are shared by all tests in the program, so both are
    // reset before each one.
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
    }
};

// Nothing else: a timer or a caret here would wake the idle program for nothing.
TEST_F(LayeredSurface, AttachMakesTheWindowLayeredAndNothingElse) {
    PngControl surface;
    EXPECT_TRUE(surface.attach(window));
    EXPECT_TRUE(surface.attach(window));
    EXPECT_EQ(surface.windowHandle(), window);
    EXPECT_EQ(recordedCalls(),
              (std::vector<std::string>{"setExtendedStyle 8192 524288", "setExtendedStyle 8192 524288"}))
        << "the style is set again, and nothing more";
}

TEST_F(LayeredSurface, AttachToNoWindowChangesNothing) {
    PngControl surface;
    surface.attach(window);
    // Drops the style call of the first attach, so the record shows only what the refused one
    // does.
    recordedCalls().clear();
    EXPECT_FALSE(surface.attach(0));
    // A refused attach keeps the earlier binding.
    EXPECT_EQ(surface.windowHandle(), window);
    EXPECT_TRUE(recordedCalls().empty());
    EXPECT_FALSE(PngControl().isAttached());
}

TEST_F(LayeredSurface, APreparedPictureIsPresentedAtItsSizeAnEmptyOneNotAtAll) {
    PngControl bound;
    bound.attach(window);
    PngControl unbound;
    const PreparedPicture picture({320, 200});
    const PreparedPicture empty;
    EXPECT_TRUE(bound.setBackPicture(picture));
    EXPECT_EQ(recordedCalls().back(), "presentSurface 8192 " + std::to_string(picture.surface()) + " 320x200");
    // Without this the successful present above would fail the none_of check below.
    recordedCalls().clear();
    EXPECT_FALSE(bound.setBackPicture(empty));
    EXPECT_FALSE(unbound.setBackPicture(picture));
    EXPECT_TRUE(std::none_of(recordedCalls().begin(), recordedCalls().end(),
                             [](const std::string& call) { return call.rfind("presentSurface", 0) == 0; }));
}

TEST_F(LayeredSurface, ShowBackdropPictureBindsOnceAndShowsThePreparedPicture) {
    MaskState& effect = processState().mask;
    // Two screens, with the window on the second, so that the index passed in matters.
    effect.screens.resize(2);
    effect.screens[1].backdropWindow = window;
    // The smaller picture comes first, so taking simply the first one held would present 32x24 and
    // fail.
    effect.pictures.push_back(SizedPicture{PreparedPicture({32, 24}), PictureOrigin{.size = {32, 24}}});
    effect.pictures.push_back(SizedPicture{PreparedPicture({64, 48}), PictureOrigin{.size = {64, 48}}});
    showBackdropPicture(processState().mask, 1, {64, 48});
    showBackdropPicture(processState().mask, 1, {64, 48});
    EXPECT_EQ(effect.screens[1].backdropSurface.windowHandle(), window);
    EXPECT_EQ(countOf("setExtendedStyle 8192 524288"), 1) << "a live binding is kept";
    // The picture of the screen's size, of those held.
    const std::string present = "presentSurface 8192 " + std::to_string(effect.pictures[1].picture.surface()) + " 64x48";
    // Both calls present, though only the first one binds.
    EXPECT_EQ(countOf(present), 2);
    EXPECT_TRUE(callsInOrder(recordedCalls(), {"setExtendedStyle 8192 524288", present}));
}

}  // namespace
}  // namespace duskpane
