#include <gtest/gtest.h>

#include "text/find_text.h"

namespace duskpane {
namespace {

TEST(FindText, PositionsStartsAndCaseFolding) {
    const struct {
        std::string haystack, needle;
        std::int32_t start;
        bool fold;
        std::int32_t expected;
    } cases[] = {
        {"C:\\PIC\\1.MP4", ":\\", 1, false, 2},
        {"abcabc", "abc", 0, false, 1},   // 0 counts as 1
        {"abcabc", "abc", -7, false, 1},
        {"abcabc", "abc", 2, false, 4},
        {"abcabc", "abc", 5, false, -1},
        {"abc", "abc", 99, false, -1},
        {"", "a", 1, false, -1},
        {"a", "", 1, false, -1},
        {"NOTEPAD.EXE", "notepad", 1, false, -1},
        {"NOTEPAD.EXE", "notepad", 1, true, 1},
        {"|A.EXE|", "a.exe", 1, true, 2},
        // Folding lowers only A..Z: the trail byte 0x5A of a GBK character is
        // lowered too (as in the copies searched), but no byte above 0x7F changes.
        {"\xC4\xE3Z", "z", 1, true, 3},
        {"\xC4\xE3", "\xE4\xE3", 1, true, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findText(c.haystack, c.needle, c.start, c.fold), c.expected)
            << '"' << c.haystack << "\" / \"" << c.needle << "\" from " << c.start << (c.fold ? " folded" : "");
    }
}

}  // namespace
}  // namespace duskpane
