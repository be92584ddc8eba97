#include <gtest/gtest.h>

#include "assets/embedded.h"
#include "focus/background_source.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/focus_fake.h"

namespace duskpane {
namespace {

using fake::focusFake;
using fake::platformFake;

class BackgroundSource : public testing::Test {
protected:
    void SetUp() override {
        fake::resetPlatformFake();
        fake::resetFocusFake();
        focusFake().files = {{"01", "file 01"}, {" 1", "file blank 1"}, {"D:\\pics\\a.png", "file a"},
                             {"1 ", "file 1 blank"}};
    }
};

TEST_F(BackgroundSource, ExactDigitsNameBuiltInPicturesAndAnythingElseAFile) {
    const struct {
        std::string text;
        std::string expected;
        bool readsFile;
    } cases[] = {
        {"0", "", false},
        {"1", assets::builtinPicture1File.bytes(), false},
        {"2", assets::builtinPicture2File.bytes(), false},
        {"3", assets::builtinPicture3File.bytes(), false},
        {"4", assets::builtinPicture4File.bytes(), false},
        {"01", "file 01", true},
        {" 1", "file blank 1", true},
        {"1 ", "file 1 blank", true},
        {"5", "", true},  // no such file
        {"D:\\pics\\a.png", "file a", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        platformFake().calls.clear();
        EXPECT_EQ(choosePictureBytes(c.text), c.expected) << '"' << c.text << '"';
        const std::vector<std::string> read{"readWholeFile " + c.text};
        EXPECT_EQ(platformFake().calls == read, c.readsFile) << '"' << c.text << '"';
    }
}

TEST_F(BackgroundSource, TheBuiltInPicturesDifferFromEachOther) {
    // Guards against two keys pointing at one picture.
    const std::string pictures[] = {choosePictureBytes("1"), choosePictureBytes("2"), choosePictureBytes("3"),
                                    choosePictureBytes("4")};
    for (int a = 0; a < 4; ++a) {
        EXPECT_FALSE(pictures[a].empty()) << a + 1;
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(pictures[a], pictures[b]) << a + 1 << " and " << b + 1;
    }
}

TEST(AbsoluteVideoPath, OnlyATextWithoutDriveSeparatorGetsTheRunDirectory) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {"D:\\film.mp4", "D:\\film.mp4"},
        {"clips\\film.mp4", "C:\\Tools\\clips\\film.mp4"},
        {"4", "C:\\Tools\\4"},
        {"1", "C:\\Tools\\1"},
        {"\\\\server\\share\\film.mp4", "C:\\Tools\\\\\\server\\share\\film.mp4"},
        {"D:film.mp4", "C:\\Tools\\D:film.mp4"},
        {"clips\\x:\\film.mp4", "clips\\x:\\film.mp4"},  // ":\" anywhere counts
        {"", "C:\\Tools\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(absoluteVideoPath(c.text, "C:\\Tools"), c.expected) << c.text;
    // Once absolute, later rebuilds leave it as it is.
    const std::string once = absoluteVideoPath("clips\\film.mp4", "C:\\Tools");
    EXPECT_EQ(absoluteVideoPath(once, "C:\\Tools"), once);
}

}  // namespace
}  // namespace duskpane
