/*
 * Checks what readSettings returns, and what it leaves on disk, when the settings file is absent,
 * incomplete, oversized or impossible to create. Each test makes its own TempFolder, gets the
 * file's path from settingsPath, prepares that path or leaves it empty, then compares fields of
 * the record. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "tests/win/temp_folder.h"

namespace duskpane {
namespace {

using testing_win::readFileBytes;
using testing_win::TempFolder;
using testing_win::writeFileBytes;

TEST(SettingsFile, AMissingFileIsWrittenByteExactAndReadBack) {
    TempFolder folder;
    const std::string path = settingsPath(folder.path());
    const Settings s = readSettings(path);
    // The comparison is byte for byte, so a changed line ending in the written file fails here
    // too.
    EXPECT_EQ(readFileBytes(path), settingsTemplate());
    EXPECT_EQ(s.effectMode, 2);
    EXPECT_EQ(s.backgroundImage, "1");
    EXPECT_EQ(s.opacity, 60);
    EXPECT_EQ(s.trayIcon, 1);
    EXPECT_EQ(s.exclusionMode, 3);
    EXPECT_EQ(s.processList, "ABC.EXE|TEST.EXE");
    EXPECT_EQ(s.hotkeyText, "0");
    EXPECT_EQ(s.switchDelay, 10);
    EXPECT_EQ(s.displayMode, 1);
    EXPECT_EQ(s.debugParameter, 1);
}

TEST(SettingsFile, GbkKeysFullWidthDigitsEmptyAndMissingValues) {
    TempFolder folder;
    const std::string path = settingsPath(folder.path());
    // Full-width ６０ must read as 60 and 25ms as 25. The process list comes back in upper case,
    // while the image path keeps its lower-case png.
    writeFileBytes(path,
                   "[配置项目]\r\n"
                   "背景透明=６０\r\n"
                   "背景颜色=\r\n"
                   "背景图像=C:\\图片\\夜.png\r\n"
                   "进程列表=abc.exe|测试.exe\r\n"
                   "切换延迟=25ms\r\n"
                   "开关热键=CTRL+F8键\r\n");
    const Settings s = readSettings(path);
    EXPECT_EQ(s.opacity, 60);
    EXPECT_EQ(s.backgroundColour, 0) << "an empty value is 0, not the default";
    EXPECT_EQ(s.backgroundImage, "C:\\图片\\夜.png");
    EXPECT_EQ(s.processList, "ABC.EXE|测试.EXE");
    EXPECT_EQ(s.switchDelay, 25);
    EXPECT_EQ(s.hotkeyText, "CTRL+F8键");
    EXPECT_EQ(s.effectMode, 2) << "a missing key takes its default";
    EXPECT_EQ(s.trayIcon, 1);
    // This key was left out above, so finding it now would mean that the default had been written
    // into the file.
    EXPECT_EQ(readFileBytes(path).find("背景效果"), std::string::npos) << "the file is never rewritten";
}

TEST(SettingsFile, AFileWithoutTheSectionGivesDefaults) {
    TempFolder folder;
    const std::string path = settingsPath(folder.path());
    // One key stands before any section and the other under a foreign one; reading 5 or 10 would
    // mean the section was ignored.
    writeFileBytes(path, "背景效果=5\r\n[其他]\r\n背景透明=10\r\n");
    const Settings s = readSettings(path);
    EXPECT_EQ(s.effectMode, 2);
    EXPECT_EQ(s.opacity, 60);
}

TEST(SettingsFile, AFolderNamedLikeTheFileIsLeftAloneAndDefaultsApply) {
    TempFolder folder;
    const std::string path = settingsPath(folder.path());
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    const Settings s = readSettings(path);
    EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(s.effectMode, 2);
    EXPECT_EQ(s.opacity, 60);
    EXPECT_EQ(s.processList, "ABC.EXE|TEST.EXE");
}

TEST(SettingsFile, AFileThatCannotBeCreatedGivesDefaults) {
    TempFolder folder;
    // No such folder: creating the file fails as it would in a folder without rights.
    const std::string path = settingsPath(folder.file("missing"));
    const Settings s = readSettings(path);
    // The lookup fails for a path that does not exist, which shows that the missing folder was not
    // created either.
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(s.effectMode, 2);
    EXPECT_EQ(s.switchDelay, 10);
}

TEST(SettingsFile, AValueLongerThanTheBufferIsCut) {
    TempFolder folder;
    const std::string path = settingsPath(folder.path());
    writeFileBytes(path, "[配置项目]\r\n背景图像=" + std::string(20000, 'x') + "\r\n");
    const Settings s = readSettings(path);
    // One byte of the buffer is left for the terminating zero. The 20000 characters must stay
    // above this length, or nothing would be cut.
    EXPECT_EQ(s.backgroundImage, std::string(settingsValueBufferSize - 1, 'x'));
}

}  // namespace
}  // namespace duskpane
