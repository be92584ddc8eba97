#include <gtest/gtest.h>

#include "app/md5_hex.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/instance_guard_fake.h"

namespace duskpane {
namespace {

using fake::instanceGuardFake;

TEST(Md5Hex, WritesTheDigestHighHalfFirstInTheAskedCaseAndLength) {
    fake::resetPlatformFake();
    fake::resetInstanceGuardFake();
    instanceGuardFake().digest = std::string("\x01\x23\x45\x67\x89\xab\xcd\xef\xfe\xdc\xba\x98\x76\x54\x32\x10", 16);
    const struct {
        bool upperCase;
        bool shortForm;
        const char* hex;
    } cases[] = {
        {false, false, "0123456789abcdeffedcba9876543210"},
        {true, false, "0123456789ABCDEFFEDCBA9876543210"},
        {false, true, "89abcdeffedcba98"},  // characters 9 to 24
        {true, true, "89ABCDEFFEDCBA98"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(md5Hex("abc", c.upperCase, c.shortForm), c.hex) << c.upperCase << c.shortForm;
    }
    EXPECT_EQ(instanceGuardFake().digestInputs.back(), "abc");
}

TEST(Md5Hex, IsEmptyWhenTheDigestCannotBeComputed) {
    fake::resetInstanceGuardFake();
    instanceGuardFake().digest.clear();
    EXPECT_EQ(md5Hex("abc", false, false), "");
    EXPECT_EQ(md5Hex("abc", true, true), "");
}

}  // namespace
}  // namespace duskpane
