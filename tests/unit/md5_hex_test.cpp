/*
 * Checks how a 16-byte digest, supplied by a fake, is written as hexadecimal text in either case
 * and in a long or short form.
 */
#include <gtest/gtest.h>

#include "app/md5_hex.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/md5_fake.h"

namespace duskpane {
namespace {

using fake::md5Fake;

TEST(Md5Hex, WritesTheDigestHighHalfFirstInTheAskedCaseAndLength) {
    fake::resetAllFakes();
    md5Fake().digest = std::string("\x01\x23\x45\x67\x89\xab\xcd\xef\xfe\xdc\xba\x98\x76\x54\x32\x10", 16);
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
    EXPECT_EQ(md5Fake().digestInputs.back(), "abc");
}

// An empty digest stands for failure. The short form needs this too, as there are no characters 9
// to 24 to cut out.
TEST(Md5Hex, IsEmptyWhenTheDigestCannotBeComputed) {
    fake::resetMd5Fake();
    md5Fake().digest.clear();
    EXPECT_EQ(md5Hex("abc", false, false), "");
    EXPECT_EQ(md5Hex("abc", true, true), "");
}

}  // namespace
}  // namespace duskpane
