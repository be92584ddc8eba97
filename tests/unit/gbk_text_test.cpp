#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "text/gbk_text.h"
#include "tests/unit/shown_bytes.h"

namespace duskpane {
namespace {

using test::shown;

// Code page 936 as GetCPInfo reports it.
const LeadBytes codePage936 = LeadBytes().add(0x81, 0xFE);

// The settings text's rule, which the path splitting no longer follows.
TEST(GbkLeadByte, Is0x80AndAbove) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        EXPECT_EQ(isGbkLeadByte(static_cast<unsigned char>(byte)), byte >= 0x80) << byte;
    }
}

// 誠 is D5 5C, 謀 D6 5C, 淺 9C 5C, 衆 D0 5C and 乗 81 5C: each ends in the
// byte of "\", which separates nothing there.
TEST(SplitAtLastSeparator, SplitsOnlyAtASeparatorThatIsACharacterOfItsOwn) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\Tools\\Duskpane.exe", "C:\\Tools", "Duskpane.exe"},
        {"C:\\Duskpane.exe", "C:", "Duskpane.exe"},
        {"Duskpane.exe", "", "Duskpane.exe"},  // no separator
        {"", "", ""},
        {"\\Duskpane.exe", "", "Duskpane.exe"},
        {"\\\\server\\share\\晨雾\\Duskpane.exe", "\\\\server\\share\\晨雾", "Duskpane.exe"},
        {"C:\\工具\\暗幕誠.exe", "C:\\工具", "暗幕誠.exe"},
        {"C:\\工具\\暗幕誠", "C:\\工具", "暗幕誠"},  // the path ends in the 0x5C of 誠
        {"C:\\謀\\淺\\衆.exe", "C:\\謀\\淺", "衆.exe"},
        {"C:\\工具\\乗.exe", "C:\\工具", "乗.exe"},
        {"C:\\乗\\Duskpane.exe", "C:\\乗", "Duskpane.exe"},
        {"誠", "", "誠"},
        {"誠\\誠", "誠", "誠"},  // D5 5C 5C D5 5C: only the middle 0x5C separates
        {"C:\\Tools\\", "C:\\Tools", ""},  // a trailing separator leaves an empty name
        {"C:\\工具\\誠\\", "C:\\工具\\誠", ""},
        {"C:/Tools/Duskpane.exe", "C:/Tools", "Duskpane.exe"},
        {"C:\\工具/暗幕誠.exe", "C:\\工具", "暗幕誠.exe"},
        {"C:\\a\\\x81", "C:\\a", "\x81"},  // a lead byte that ends the text stands alone
        {"C:\\a\x81\\b", "C:", "a\x81\\b"},
        {"C:\\a\xFE\\b", "C:", "a\xFE\\b"},
        // 0x80 is the euro sign of code page 936, a character of one byte; 0xFF starts none either.
        {"C:\\Tools\\\x80\\Duskpane.exe", "C:\\Tools\\\x80", "Duskpane.exe"},
        {"C:\\a\xFF\\b", "C:\\a\xFF", "b"},
    };
    for (const auto& c : cases) {
        const PathParts parts = splitAtLastSeparator(c.path, codePage936);
        EXPECT_EQ(shown(parts.folder), shown(c.folder)) << shown(c.path);
        EXPECT_EQ(shown(parts.name), shown(c.name)) << shown(c.path);
        EXPECT_EQ(shown(fileNameOf(c.path, codePage936)), shown(c.name)) << shown(c.path);
    }
}

// The same bytes are other characters in another code page: a path is split
// by the lead bytes of the code page it is written in.
TEST(SplitAtLastSeparator, FollowsTheLeadBytesOfTheCodePageGiven) {
    const LeadBytes codePage1252;  // single bytes only
    const LeadBytes codePage932 = LeadBytes().add(0x81, 0x9F).add(0xE0, 0xFC);
    const struct {
        const char* codePage;
        const LeadBytes& leadBytes;
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"1252", codePage1252, "C:\\Caf\xE9\\Duskpane.exe", "C:\\Caf\xE9", "Duskpane.exe"},  // Café: 0xE9 is é
        {"1252", codePage1252, "C:\\\xD5\\\xD5", "C:\\\xD5", "\xD5"},  // Õ
        {"936", codePage936, "C:\\Caf\xE9\\Duskpane.exe", "C:", "Caf\xE9\\Duskpane.exe"},  // E9 5C is one character
        {"932", codePage932, "C:\\\x95\\\\Duskpane.exe", "C:\\\x95\\", "Duskpane.exe"},  // 表 is 95 5C in Shift JIS
        {"932", codePage932, "C:\\\xA0\\Duskpane.exe", "C:\\\xA0", "Duskpane.exe"},  // a half-width katakana byte
        {"932", codePage932, "C:\\\xE9\\x\\Duskpane.exe", "C:\\\xE9\\x", "Duskpane.exe"},
    };
    for (const auto& c : cases) {
        const PathParts parts = splitAtLastSeparator(c.path, c.leadBytes);
        EXPECT_EQ(shown(parts.folder), shown(c.folder)) << c.codePage << ": " << shown(c.path);
        EXPECT_EQ(shown(parts.name), shown(c.name)) << c.codePage << ": " << shown(c.path);
    }
}

TEST(ClipToBytes, KeepsWholeCharactersWithinTheLimit) {
    const struct {
        std::string text;
        std::size_t limit;
        std::string clipped;
    } cases[] = {
        {"", 63, ""},
        {"晨雾", 63, "晨雾"},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"abc", 0, ""},
        {"ab晨", 4, "ab晨"},
        {"ab晨", 3, "ab"},  // the limit falls just after the lead byte of 晨
        {"ab晨", 2, "ab"},  // the limit falls exactly at the lead byte
        {std::string(61, 'a') + "晨雾", 63, std::string(61, 'a') + "晨"},
        {std::string(62, 'a') + "晨雾", 63, std::string(62, 'a')},
        {"誠a", 1, ""},  // D5 5C: the second byte looks like "\" and goes with the first
        {"誠a", 2, "誠"},
        {"a\x81", 2, "a\x81"},  // a lead byte at the end is a character of one byte
        {"\x80\x80\x80", 2, "\x80\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(clipToBytes(c.text, c.limit)), shown(c.clipped)) << shown(c.text) << " to " << c.limit;
    }
}

// 丄 is 81 41 and 乤 81 61: their second bytes look like "A" and "a".
TEST(AsciiLetterCase, ChangesOnlyLettersThatAreCharactersOfTheirOwn) {
    const struct {
        std::string text, upper, lower;
    } cases[] = {
        {"A1_b~", "A1_B~", "a1_b~"},
        {"Duskpane.EXE", "DUSKPANE.EXE", "duskpane.exe"},
        {"丄A", "丄A", "丄a"},
        {"乤a", "乤A", "乤a"},
        {"晨雾Zz", "晨雾ZZ", "晨雾zz"},
        {"\x80z", "\x80z", "\x80z"},  // 0x80 too keeps the byte after it
        {"z\x81", "Z\x81", "z\x81"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(upperCaseAscii(c.text)), shown(c.upper)) << shown(c.text);
        EXPECT_EQ(shown(lowerCaseAscii(c.text)), shown(c.lower)) << shown(c.text);
    }
}

TEST(UpperCaseAscii, NeverTouchesTheTrailByteOfAGbkCharacter) {
    // 测 is B2 E2 and 试 is CA D4; 漢-like trail bytes in 'a'..'z' must survive: 0x81 0x61.
    EXPECT_EQ(upperCaseAscii("abc.exe|\xB2\xE2\xCA\xD4.exe"), "ABC.EXE|\xB2\xE2\xCA\xD4.EXE");
    EXPECT_EQ(upperCaseAscii("\x81\x61z"), "\x81\x61Z");
    EXPECT_EQ(upperCaseAscii("A1_b~"), "A1_B~");
}

TEST(EqualIgnoringAsciiCase, FoldsLettersButNotTheSecondByteOfACharacter) {
    const struct {
        std::string a, b;
        bool equal;
    } cases[] = {
        {"Duskpane.exe", "DUSKPANE.EXE", true},
        {"暗幕誠.exe", "暗幕誠.EXE", true},
        {"丄.exe", "丄.EXE", true},
        {"丄", "乤", false},  // 81 41 and 81 61 are two characters, not two cases of one
        {"a", "ab", false},
        {"", "", true},
        {"晨", "雾", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(equalIgnoringAsciiCase(c.a, c.b), c.equal) << shown(c.a) << " / " << shown(c.b);
        EXPECT_EQ(equalIgnoringAsciiCase(c.b, c.a), c.equal) << shown(c.b) << " / " << shown(c.a);
    }
}

// The text search fold, unlike the one above, lowers every byte from 0x41 to
// 0x5A, also where it is the second byte of a character.
TEST(LowerEveryCapitalByte, LowersEveryByteFromAToZWhereverItStands) {
    const struct {
        std::string text, lowered;
    } cases[] = {
        {"ABC.EXE|Test.exe", "abc.exe|test.exe"},
        {"丄A", "乤a"},  // 81 41 41 becomes 81 61 61
        {"\xC4\xE3Z", "\xC4\xE3z"},
        {"@[`{", "@[`{"},  // the bytes around the capitals stay
        {"晨雾", "晨雾"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(lowerEveryCapitalByte(c.text)), shown(c.lowered)) << shown(c.text);
    }
}

}  // namespace
}  // namespace duskpane
