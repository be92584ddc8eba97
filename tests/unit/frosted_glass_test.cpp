/*
 * Checks, against faked system calls, how the Windows version and the composition answer decide
 * blur support, and which system call each blur leads to. The fixture's tests set the fakes first,
 * run the code on the process state and then compare the whole list of recorded calls, so a call
 * too many fails just as a missing one does. Fakes and process state outlive a test, so they are
 * reset around it, and the table tests of the fixture reset them again before each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/process_state.h"
#include "mask/frosted_glass.h"
#include "tests/unit/fake/desktop_composition_fake.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/os_version_fake.h"

namespace duskpane {
namespace {

using fake::desktopCompositionFake;
using fake::osVersionFake;
using fake::recordedCalls;
using Calls = std::vector<std::string>;

class FrostedGlass : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
    }
    void TearDown() override {
        fake::resetAllFakes();
        releaseProcessState();
    }
};

// The rows sit at the edges of the ranges: 5.2 is 7 but 5.3 already 12, and 6.4 is 12 but 6.5 is
// 0. The major 0x80000000 must give 12; compared as a signed number it would be negative and fall
// in with the oldest versions.
TEST(OsClass, MapsEveryRowOfTheVersionTable) {
    const struct {
        std::uint32_t major, minor;
        std::int32_t osClass;
    } cases[] = {
        {0, 0, 4},   {3, 51, 4},   {4, 0, 4},   {4, 90, 4},                                  // NT 4.0 and earlier
        {5, 0, 5},   {5, 1, 6},    {5, 2, 7},   {5, 3, 12},  {5, 0xFFFFFFFF, 12},            // 2000, XP, 2003, later
        {6, 0, 8},   {6, 1, 9},    {6, 2, 10},  {6, 3, 11},  {6, 4, 12},                     // Vista .. pre-release 10
        {6, 5, 0},   {6, 0xFFFFFFFF, 0},                                                     // unknown 6.x
        {7, 0, 12},  {10, 0, 12},  {0x80000000, 0, 12}, {0xFFFFFFFF, 0xFFFFFFFF, 12},        // 10, 11 and later
    };
    for (const auto& c : cases) {
        EXPECT_EQ(osClassForVersion(c.major, c.minor), c.osClass) << c.major << "." << c.minor;
    }
}

// What the frosted modes become follows from this answer: the plan's table
// (plan_effect_test.cpp) lowers them where composition is off on Vista and 7.
TEST_F(FrostedGlass, CompositionIsAskedOnVistaAndSevenOnly) {
    const struct {
        platform::OsVersion version;
        std::int32_t answer;
        bool callFails;
        // The number is the class from the table above, so 6.1 gives 9; the flag tells whether
        // composition counts as on.
        BlurSupport expected;
        // The rows with false here carry the answer 1, so a version that was asked by mistake
        // would also show up as a wrong flag.
        bool asksTheDwm;
    } cases[] = {
        {{6, 1}, 0, false, {9, false}, true},
        {{6, 0}, 0, false, {8, false}, true},
        {{6, 1}, 1, false, {9, true}, true},
        {{6, 0}, 1, false, {8, true}, true},
        {{6, 1}, 2, false, {9, false}, true},  // only bit 0 counts
        {{6, 1}, 3, false, {9, true}, true},
        {{6, 1}, 1, true, {9, false}, true},   // a failed question reads as off
        {{10, 0}, 1, false, {12, false}, false},
        {{6, 2}, 1, false, {10, false}, false},
        {{5, 1}, 1, false, {6, false}, false},
    };
    for (const auto& c : cases) {
        // Without this the calls of the row before would still be in the record compared below.
        SetUp();
        osVersionFake().osVersion = c.version;
        desktopCompositionFake().compositionAnswer = c.answer;
        desktopCompositionFake().compositionCallFails = c.callFails;
        const std::string where = std::to_string(c.version.major) + "." + std::to_string(c.version.minor) +
                                  " answer " + std::to_string(c.answer);
        EXPECT_EQ(askBlurSupport(processState().mask.dwmHelper), c.expected) << where;
        EXPECT_EQ(recordedCalls(), c.asksTheDwm ? Calls{"dwmIsCompositionEnabled"} : Calls{}) << where;
    }
}

// Which blur each Windows version gets is the plan's (plan_effect_test.cpp).
TEST_F(FrostedGlass, BlurCallDependsOnTheBlurOfThePlan) {
    const std::string blurBehind = "enableBlurBehindWindow 77 flags=3 enable=1 region=0 transition=0";
    // The 16 bytes are the four 32-bit numbers listed after accent.
    const std::string accent = "setWindowCompositionAttribute 77 attribute=19 size=16 accent=3,0,0,0";
    const struct {
        Blur blur;
        Calls expected;
    } cases[] = {{Blur::BlurBehind, {blurBehind}}, {Blur::AccentPolicy, {accent}}, {Blur::None, {}}};
    for (const auto& c : cases) {
        SetUp();
        applyBlur(processState().mask, 77, c.blur);
        EXPECT_EQ(recordedCalls(), c.expected) << static_cast<int>(c.blur);
    }
}

TEST_F(FrostedGlass, BlurBehindRecordIsRefilledBeforeEachCall) {
    // Values no call should pass on: if the kept record were used as it stands, the first call
    // would show flags=4 enable=0.
    processState().mask.blurBehindRecord.flags = 0x4;
    processState().mask.blurBehindRecord.enable = 0;
    applyBlur(processState().mask, 77, Blur::BlurBehind);
    applyBlur(processState().mask, 78, Blur::BlurBehind);
    EXPECT_EQ(recordedCalls(),
              (Calls{"enableBlurBehindWindow 77 flags=3 enable=1 region=0 transition=0",
                     "enableBlurBehindWindow 78 flags=3 enable=1 region=0 transition=0"}));
}

}  // namespace
}  // namespace duskpane
