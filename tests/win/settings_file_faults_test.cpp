// Settings files that users, editors or broken disks leave behind: whatever
// the profile API makes of them, the program reads each key's value or its
// default and never fails on the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "app/settings.h"
#include "tests/win/temp_folder.h"

namespace duskpane {
namespace {

using testing_win::readFileBytes;
using testing_win::TempFolder;
using testing_win::writeFileBytes;

// Every field, so that a failure shows the whole record.
auto fieldsOf(const Settings& s) {
    return std::make_tuple(s.effectMode, s.backgroundColour, s.backgroundImage, s.opacity, s.flashWindow,
                           s.flashTaskbar, s.autostart, s.trayIcon, s.exclusionMode, s.processList, s.hotkeyText,
                           s.switchDelay, s.taskbarAutoHide, s.displayMode, s.debugParameter);
}

// The values of the template, which are also the defaults of the keys.
Settings defaults() {
    Settings s;
    s.effectMode = 2;
    s.backgroundImage = "1";
    s.opacity = 60;
    s.trayIcon = 1;
    s.exclusionMode = 3;
    s.processList = "ABC.EXE|TEST.EXE";
    s.hotkeyText = "0";
    s.switchDelay = 10;
    s.displayMode = 1;
    s.debugParameter = 1;
    return s;
}

// GBK text (how this test's literals are compiled) in another encoding.
std::wstring wide(const std::string& gbk) {
    std::wstring out(gbk.size(), L'\0');
    out.resize(MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), out.data(),
                                   static_cast<int>(out.size())));
    return out;
}

std::string utf8(const std::string& gbk) {
    const std::wstring text = wide(gbk);
    std::string out(text.size() * 3, '\0');
    out.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                   static_cast<int>(out.size()), nullptr, nullptr));
    return out;
}

std::string utf16LittleEndian(const std::string& gbk) {
    std::string out;
    for (const wchar_t c : wide(gbk)) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
    }
    return out;
}

// Bytes of a fixed pseudo-random sequence; zero bytes only where asked.
std::string garbage(std::size_t size, bool withZeros) {
    std::string out;
    std::uint32_t state = 20240611u;
    while (out.size() < size) {
        state = state * 1664525u + 1013904223u;
        const auto byte = static_cast<char>(state >> 24);
        if (byte != 0 || withZeros) out += byte;
    }
    return out;
}

const std::string editedText =
    "[配置项目]\r\n"
    "背景效果=4\r\n"
    "背景图像=C:\\图片\\夜.png\r\n"
    "背景透明=30\r\n"
    "进程列表=abc.exe|测试.exe\r\n"
    "开关热键=CTRL+F8键\r\n";

Settings editedValues() {
    Settings s = defaults();
    s.effectMode = 4;
    s.backgroundImage = "C:\\图片\\夜.png";
    s.opacity = 30;
    s.processList = "ABC.EXE|测试.EXE";
    s.hotkeyText = "CTRL+F8键";
    return s;
}

Settings readFileOf(const TempFolder& folder, const std::string& bytes) {
    const std::string path = settingsPath(folder.path());
    writeFileBytes(path, bytes);
    const Settings s = readSettings(path);
    EXPECT_EQ(readFileBytes(path), bytes) << "an existing file is never rewritten";
    return s;
}

TEST(SettingsFileFaults, BinaryGarbageGivesDefaultsAndHidesNoSectionAfterIt) {
    const struct {
        const char* what;
        std::string bytes;
        Settings expected;
    } cases[] = {
        {"random bytes with zeros", garbage(65536, true), defaults()},
        {"random bytes without zeros", garbage(65536, false), defaults()},
        {"zero bytes only", std::string(4096, '\0'), defaults()},
        {"the section after random bytes", garbage(4096, false) + "\r\n" + editedText, editedValues()},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        EXPECT_EQ(fieldsOf(readFileOf(folder, c.bytes)), fieldsOf(c.expected)) << c.what;
    }
}

TEST(SettingsFileFaults, AHundredThousandByteValueIsCutAndTheKeysAfterItStillRead) {
    std::string longValue;
    for (int i = 0; longValue.size() < 100000; ++i) longValue += std::to_string(i % 10);
    TempFolder folder;
    const Settings s = readFileOf(folder, "[配置项目]\r\n"
                                          "背景效果=5" + std::string(99999, 'x') + "\r\n"
                                          "背景图像=" + longValue + "\r\n"
                                          "背景透明=33\r\n");
    EXPECT_EQ(s.effectMode, 5);
    EXPECT_EQ(s.backgroundImage, longValue.substr(0, settingsValueBufferSize - 1));
    EXPECT_EQ(s.opacity, 33);
    EXPECT_EQ(s.trayIcon, 1);
}

TEST(SettingsFileFaults, AKeyGivenTwiceYieldsItsFirstValue) {
    TempFolder folder;
    const Settings s = readFileOf(folder,
                                  "[配置项目]\r\n"
                                  "背景透明=30\r\n"
                                  "进程列表=first.exe\r\n"
                                  "背景透明=70\r\n"
                                  "进程列表=second.exe\r\n"
                                  "背景透明=\r\n");
    EXPECT_EQ(s.opacity, 30);
    EXPECT_EQ(s.processList, "FIRST.EXE");
}

// Saved by a text editor as UTF-16 with its byte-order mark: the profile API
// reads such a file as Unicode and hands the ANSI caller GBK text.
TEST(SettingsFileFaults, AUtf16FileIsReadAsText) {
    TempFolder folder;
    const Settings s = readFileOf(folder, "\xFF\xFE" + utf16LittleEndian(editedText));
    EXPECT_EQ(fieldsOf(s), fieldsOf(editedValues()));
}

// Saved as UTF-8 with its byte-order mark. Windows knows no UTF-8 profile
// files: the mark spoils the section line and the keys are not GBK, so every
// key is missing and takes its default. Wine decodes the file as UTF-8 and
// finds every value. Either way the record is whole: all defaults or all the
// file's values, never a mixture or mangled text.
TEST(SettingsFileFaults, AUtf8FileWithAByteOrderMarkGivesDefaultsOrItsValues) {
    TempFolder folder;
    const Settings s = readFileOf(folder, "\xEF\xBB\xBF" + utf8(editedText));
    const auto fields = fieldsOf(s);
    EXPECT_TRUE(fields == fieldsOf(defaults()) || fields == fieldsOf(editedValues()))
        << "effect " << s.effectMode << ", opacity " << s.opacity << ", list " << s.processList;
}

}  // namespace
}  // namespace duskpane
