/*
 * Checks two rules for background settings: which texts pick a built-in picture and which are
 * taken as a file path, and when a video path gets the run directory put in front. Both work on
 * the text alone, so no file has to exist.
 */
#include <gtest/gtest.h>

#include "mask/background_source.h"

namespace duskpane {
namespace {

TEST(BackgroundSource, ExactDigitsNameBuiltInPicturesAndAnythingElseAFile) {
    // An expected {} is number 0 with an empty path, so neither kind of picture is chosen.
    const struct {
        std::string text;
        PictureSource expected;
    } cases[] = {
        {"0", {}},
        {"", {}},
        {"1", {1, ""}},
        {"2", {2, ""}},
        {"3", {3, ""}},
        {"4", {4, ""}},
        {"01", {0, "01"}},
        {" 1", {0, " 1"}},
        {"1 ", {0, "1 "}},
        {"5", {0, "5"}},
        {"D:\\pics\\a.png", {0, "D:\\pics\\a.png"}},
    };
    for (const auto& c : cases) {
        const PictureSource chosen = choosePicture(c.text);
        EXPECT_EQ(chosen.builtin, c.expected.builtin) << '"' << c.text << '"';
        EXPECT_EQ(chosen.path, c.expected.path) << '"' << c.text << '"';
    }
}

// Digits have no special meaning here: "4" is a file name and gets the directory.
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
    // The first result contains ":\" from the directory, so the second call returns it unchanged.
    EXPECT_EQ(absoluteVideoPath(once, "C:\\Tools"), once);
}

}  // namespace
}  // namespace duskpane
