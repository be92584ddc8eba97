/*
 * Checks how the text of the settings file becomes a Settings value, from single numbers and the
 * template up to the reading of all the keys. The file system is faked: a test places paths or
 * values in the fake, calls readSettings, and looks at the returned fields, the written files or
 * the recorded calls. Text is compared as GBK bytes, so lengths count two bytes for a Chinese
 * character.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"

namespace duskpane {
namespace {

TEST(TextToInt, FoldsFullWidthAndReadsTheLeadingNumber) {
    // In GBK a full-width digit is 0xA3 followed by the ASCII code plus 0x80, so A3 B6 folds to
    // 0x36, "6". Reading ends at the first character that does not fit, and text without a leading
    // number gives 0.
    const struct {
        std::string text;
        std::int32_t expected;
    } cases[] = {
        {"60", 60},
        {"\xA3\xB6\xA3\xB0", 60},             // full-width ６０
        {"60%", 60},
        {"12px", 12},
        {"", 0},
        {"abc", 0},
        {" \t-5", -5},
        {"+7", 7},
        {"\xA1\xA1\xA3\xAD\xA3\xB3", -3},     // ideographic space, full-width －３
        {"\xA3\xAB\xA3\xB9", 9},              // full-width ＋９
        {"--5", 0},
        {"\xB1\xB3\x35", 0},                  // a Chinese character before the digit
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"\xA1", 0},                          // a lone lead byte at the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textToInt(c.text), c.expected) << "text: " << c.text;
    }
}

TEST(SettingsTemplate, IsTheGbkTextWithCrLfAndNoFinalLineBreak) {
    const std::string text = settingsTemplate();
    ASSERT_EQ(text.size(), 987u);
    EXPECT_EQ(text.substr(0, 12), "[\xC5\xE4\xD6\xC3\xCF\xEE\xC4\xBF]\r\n");  // [配置项目] in GBK
    // The 12 bytes are CR LF, four characters of two bytes each, and "=1": 2 + 8 + 2.
    EXPECT_EQ(text.substr(text.size() - 12), "\r\n调试参数=1");
    // Every line break is CR LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_EQ(text[i - 1], '\r') << "at " << i;
        }
    }
}

TEST(SettingsPath, JoinsTheRunDirectory) {
    EXPECT_EQ(settingsPath("C:\\Tools"), "C:\\Tools\\Duskpane.ini");
    // A drive root comes without its backslash, in the form runDirectoryOf gives it, and the join
    // supplies the one that is needed.
    EXPECT_EQ(settingsPath("C:"), "C:\\Duskpane.ini");
}

class ReadSettings : public testing::Test {
protected:
    void SetUp() override { fake::resetAllFakes(); }
    const std::string path = "C:\\Tools\\Duskpane.ini";
};

TEST_F(ReadSettings, WritesTheTemplateBeforeReadingAnyKey) {
    readSettings(path);
    ASSERT_EQ(fake::filesFake().writtenFiles.count(path), 1u);
    EXPECT_EQ(fake::filesFake().writtenFiles.at(path), settingsTemplate());
    // The size is asserted first because the lines below index into the calls. Positions 0 and 1
    // are fixed: the check for the file, then the write, with no read before them.
    ASSERT_GE(fake::recordedCalls().size(), 3u);
    EXPECT_EQ(fake::recordedCalls()[0], "pathExists " + path);
    EXPECT_EQ(fake::recordedCalls()[1], "writeWholeFile " + path);
}

TEST_F(ReadSettings, AnExistingPathIsNeverWritten) {
    fake::filesFake().existingPaths.insert(path);
    readSettings(path);
    EXPECT_TRUE(fake::filesFake().writtenFiles.empty());
}

TEST_F(ReadSettings, ReadsEveryKeyInOrderWithItsDefault) {
    const Settings s = readSettings(path);
    const std::vector<std::string> keys = {"背景效果", "背景颜色", "背景图像", "背景透明", "窗口闪烁",
                                           "底栏闪烁", "开机启动", "托盘图标", "排除进程", "进程列表",
                                           "开关热键", "切换延迟", "底栏隐藏", "显示方式", "调试参数",
                                           "遮罩屏幕", "图像适配", "淡入淡出"};
    std::vector<std::string> expected;
    for (const auto& key : keys) expected.push_back("readProfileString 配置项目 " + key + " 10240");
    std::vector<std::string> reads;
    for (const auto& call : fake::recordedCalls()) {
        // The reads are filtered out and compared as a whole list, so a key that is added, dropped
        // or moved fails the test.
        if (call.rfind("readProfileString", 0) == 0) reads.push_back(call);
    }
    EXPECT_EQ(reads, expected);

    EXPECT_EQ(s.effectMode, 2);
    EXPECT_EQ(s.backgroundColour, 0);
    EXPECT_EQ(s.backgroundImage, "1");
    EXPECT_EQ(s.opacity, 60);
    EXPECT_EQ(s.flashWindow, 0);
    EXPECT_EQ(s.flashTaskbar, 0);
    EXPECT_EQ(s.autostart, 0);
    EXPECT_EQ(s.trayIcon, 1);
    EXPECT_EQ(s.exclusionMode, 3);
    EXPECT_EQ(s.processList, "ABC.EXE|TEST.EXE");
    EXPECT_EQ(s.hotkeyText, "0");
    EXPECT_EQ(s.switchDelay, 10);
    EXPECT_EQ(s.taskbarAutoHide, 0);
    EXPECT_EQ(s.displayMode, 1);
    EXPECT_EQ(s.debugParameter, 1);
    // Not in the template: absent, it masks the primary screen alone, as before it existed.
    EXPECT_EQ(settingsTemplate().find("遮罩屏幕"), std::string::npos);
    EXPECT_EQ(s.maskedScreens, 0);
    EXPECT_EQ(s.pictureFit, 0) << "absent from the template: stretched as before";
    EXPECT_EQ(s.fadeMs, 0);
}

TEST_F(ReadSettings, EmptyValuesAreNotDefaultsAndValuesAreNotRangeChecked) {
    auto& values = fake::filesFake().profileValues;
    // A key that is present but empty does not fall back to its default: the opacity becomes 0, as
    // textToInt gives for "", and not 60.
    values["背景透明"] = "";
    values["背景图像"] = "";
    values["背景效果"] = "9";
    values["托盘图标"] = "500";
    values["图像适配"] = "２";
    values["淡入淡出"] = "5000";
    // Only the ASCII letters become capitals. The bytes of the double-byte characters must stay; a
    // Western case fold would turn E2 into C2 and change the name.
    values["进程列表"] = "abc.exe|\xB2\xE2\xCA\xD4.exe";
    const Settings s = readSettings(path);
    EXPECT_EQ(s.opacity, 0);
    EXPECT_EQ(s.backgroundImage, "");
    EXPECT_EQ(s.effectMode, 9);
    EXPECT_EQ(s.trayIcon, 500);
    EXPECT_EQ(s.pictureFit, 2);
    EXPECT_EQ(s.fadeMs, 5000);
    EXPECT_EQ(s.processList, "ABC.EXE|\xB2\xE2\xCA\xD4.EXE");
}

}  // namespace
}  // namespace duskpane
