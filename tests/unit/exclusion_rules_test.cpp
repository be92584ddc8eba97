/*
 * Checks how the facts about a target window become a verdict, and which of those facts have to be
 * gathered first. Targets come from window(), whose default size and process name meet no rule, so
 * a case spells out only what matters to it. The tests go from the whole rule table with
 * everything switched on, through the settings that switch each mechanism, to the precedence of
 * the process list, the inputs to gather and the text search beneath the list. They share only
 * constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "focus/exclusion_rules.h"

namespace duskpane {
namespace {

// Short names keep the tables below readable. They have to stay constant expressions, because
// nameOf uses them as case labels.
constexpr TargetVerdict Restack = TargetVerdict::Restack;
constexpr TargetVerdict Ignore = TargetVerdict::Ignore;
constexpr TargetVerdict Remember = TargetVerdict::Remember;
constexpr TargetVerdict HideMasks = TargetVerdict::HideMasks;

// Turns a verdict into text so that a failed comparison prints a name instead of a raw value. A
// value outside the four gives "?", which equals none of the names the tables expect, so an
// unknown verdict still fails its case.
const char* nameOf(TargetVerdict verdict) {
    switch (verdict) {
    case Restack: return "Restack";
    case Ignore: return "Ignore";
    case Remember: return "Remember";
    case HideMasks: return "HideMasks";
    }
    return "?";
}

// The process name is the last parameter so that cases can leave it out, but it is the third
// member of TargetFacts, before the sizes. The braces fill the members by position, so a change to
// their order there has to be followed here.
TargetFacts window(std::string className, std::string title, std::int32_t width = 800, std::int32_t height = 600,
                   std::string processName = "app.exe") {
    return TargetFacts{std::move(className), std::move(title), std::move(processName), width, height};
}

// Mode 3 turns on both the process list and the window rows, and debug 1 adds the File Explorer
// row. The default "app.exe" does not occur in the list, so targets from window() get past the
// list and reach the rows.
const ExclusionSettings everyRule{3, "ABC.EXE|TEST.EXE", 1};

// Pairs matches of the rows with targets that miss by little, such as another letter case, a
// trailing space or one pixel too many. Restack is the verdict when no row matches, so a near miss
// that expects Restack must also avoid all the other rows, the size row included.
TEST(ExclusionRules, EveryBuiltInRowWithItsNearMisses) {
    const std::string sixtyCharacters(60, 'W');
    const struct {
        TargetFacts target;
        TargetVerdict expected;
    } cases[] = {
        // Row 1: exact titles of one class.
        {window("WTWindow", "窗口依附"), Ignore},
        {window("WTWindow", "TaskbarX"), Ignore},
        {window("WTWindow", "TaskbarShadowX"), Ignore},
        {window("WTWindow", "末世鼠疫2 [Twitch投票]"), Ignore},
        {window("WTWindow", "PandaOCR_弹窗"), Ignore},
        {window("WTWindow", "PandaOCR_截屏"), Ignore},
        {window("WTWindow", "PandaOCR_进度"), Ignore},
        {window("WTWindow", "Clavette键盘音效 - 晨雾小筑"), Ignore},
        {window("WTWindow", "taskbarx"), Restack},
        {window("WTWindow", "TaskbarX "), Restack},
        {window("wtwindow", "TaskbarX"), Restack},
        {window("WTWindow", "Notes"), Restack},
        // Row 2: the title contains the text, letter case folded.
        {window("WTWindow", "易语言支持库命令查找"), Ignore},
        {window("WTWindow", "支持库命令查找 - V2"), Ignore},
        {window("Other", "支持库命令查找"), Restack},
        // Row 3.
        {window("UI", "Gsh_Messagebox_0"), Ignore},
        {window("UI", "Gsh_Messagebox_1"), Restack},
        // Row 4: both sides at most 80.
        {window("vguiPopupWindow", "", 80, 80), Remember},
        {window("vguiPopupWindow", "", 11, 11), Remember},
        {window("vguiPopupWindow", "", 81, 80), Restack},
        {window("vguiPopupWindow", "", 80, 81), Restack},
        // Row 5.
        {window("TAboutForm", "关于"), Ignore},
        {window("TAboutForm", "about"), Ignore},
        {window("TAboutForm", "About"), Ignore},
        {window("TAboutForm", "ABOUT"), Restack},
        // Rows 6 and 7.
        {window("Qt5QWindowPopupSaveBits", "TelegramDesktop"), Ignore},
        {window("Qt5QWindowToolSaveBits", "TelegramDesktop"), Ignore},
        {window("Qt5QWindowIcon", "TelegramDesktop"), Restack},
        {window("Qt5QWindowToolSaveBits", "Telegram"), Restack},
        // Row 8: any title and size.
        {window("NotifyIconOverflowWindow", ""), Ignore},
        {window("NotifyIconOverflowWindow", "whatever", 1920, 1080), Ignore},
        // Row 9: the one rule that hides the masks.
        {window("TXMiniSkin", "桌面整理"), HideMasks},
        {window("TXMiniSkin", "桌面整理 "), Restack},
        // Row 10.
        {window("PosiTioning", "zyShowTaskbar"), Ignore},
        {window("Positioning", "zyShowTaskbar"), Restack},
        // Row 11.
        {window("TXGuiFoundation", "修改备注信息"), Ignore},
        {window("TXGuiFoundation", "修改群昵称"), Ignore},
        {window("TXGuiFoundation", "删除消息记录"), Ignore},
        {window("TXGuiFoundation", "提示"), Ignore},
        {window("TXGuiFoundation", "添加"), Ignore},
        {window("TXGuiFoundation", "QQ"), Restack},
        // Row 12: the class contains the text anywhere, letter case folded.
        {window("HwndWrapper[NLClientApp.exe;;", ""), Ignore},
        {window("HwndWrapper[NLClientApp.exe;;1a2b3c4d-0000]", ""), Ignore},
        {window("XHwndWrapper[nlclientapp.EXE;;", ""), Ignore},
        {window("HwndWrapper[NLClientApp.exe;", ""), Restack},
        // Row 13: a side of 10 or less, whatever the class; signed sizes.
        {window("Anything", "", 5, 5), Ignore},
        {window("Anything", "", 10, 600), Ignore},
        {window("Anything", "", 800, 10), Ignore},
        {window("Anything", "", 11, 11), Restack},
        {window("Anything", "", -20, 600), Ignore},
        {window("", "", 0, 0), Ignore},  // a window gone before it could be looked at
        // A class of a row whose condition fails still meets the later rows.
        {window("WTWindow", "Notes", 5, 5), Ignore},
        {window("vguiPopupWindow", "", 81, 10), Ignore},
        {window("TAboutForm", "Info", 3, 300), Ignore},
        // Row 14: File Explorer, exact process name.
        {window("CabinetWClass", "Documents", 800, 600, "explorer.exe"), Remember},
        {window("CabinetWClass", "Documents", 800, 600, "Explorer.EXE"), Restack},
        {window("CabinetWClass", "Documents", 800, 600, "myexplorer.exe"), Restack},
        {window("CabinetWClass", "Documents", 800, 600, ""), Restack},
        // The class is taken as delivered: 49 bytes of a longer name match no row.
        {window(sixtyCharacters.substr(0, 49), ""), Restack},
        {window("Notepad", "无标题 - 记事本", 800, 600, "notepad.exe"), Restack},
    };
    for (const auto& c : cases) {
        // All cases share this one line, so the message carries the inputs to tell which case
        // failed. EXPECT lets the loop go on to the remaining cases after a failure.
        EXPECT_STREQ(nameOf(classifyTarget(c.target, everyRule)), nameOf(c.expected))
            << "class \"" << c.target.className << "\", title \"" << c.target.title << "\", " << c.target.width
            << "x" << c.target.height << ", process \"" << c.target.processName << '"';
    }
}

// Uses one probe per mechanism. The table shows that the list applies in modes 1 and 3, or in any
// mode with debug 1; the window rows apply in modes 2 and 3; the File Explorer row needs mode 2 or
// 3 together with debug 1. With {2, 1} all three answer, while {3, 2} leaves the explorer probe at
// Restack because debug 2 does not count as 1.
TEST(ExclusionRules, WhichMechanismAppliesUnderWhichSettings) {
    // Ordinary size and a class without a row, so a Remember for this probe can only come from the
    // list.
    const TargetFacts listed = window("Notepad", "", 800, 600, "test.exe");
    // Keeps the unlisted default process name, so an Ignore here can only come from the size row.
    const TargetFacts tiny = window("Notepad", "", 5, 5);
    // Not in the list either; a Remember here comes from the class and process name of the File
    // Explorer row.
    const TargetFacts explorer = window("CabinetWClass", "", 800, 600, "explorer.exe");
    const struct {
        std::int32_t mode, debug;
        TargetVerdict listedVerdict, tinyVerdict, explorerVerdict;
    } cases[] = {
        {0, 0, Restack, Restack, Restack},
        {0, 1, Remember, Restack, Restack},
        {7, 0, Restack, Restack, Restack},
        {7, 1, Remember, Restack, Restack},
        {-1, 1, Remember, Restack, Restack},
        {1, 0, Remember, Restack, Restack},
        {1, 1, Remember, Restack, Restack},
        {2, 0, Restack, Ignore, Restack},
        {2, 1, Remember, Ignore, Remember},
        {3, 0, Remember, Ignore, Restack},
        {3, 1, Remember, Ignore, Remember},
        {3, 2, Remember, Ignore, Restack},
    };
    for (const auto& c : cases) {
        const ExclusionSettings settings{c.mode, "ABC.EXE|TEST.EXE", c.debug};
        const std::string where = "排除进程 " + std::to_string(c.mode) + ", 调试参数 " + std::to_string(c.debug);
        EXPECT_STREQ(nameOf(classifyTarget(listed, settings)), nameOf(c.listedVerdict)) << "listed, " << where;
        EXPECT_STREQ(nameOf(classifyTarget(tiny, settings)), nameOf(c.tinyVerdict)) << "5x5, " << where;
        EXPECT_STREQ(nameOf(classifyTarget(explorer, settings)), nameOf(c.explorerVerdict)) << "explorer, " << where;
    }
}

// The same window is judged twice and only the list differs. With "abc.exe" listed, the list
// decides; with "OTHER.EXE" in its place, the window falls through to the row for its class and
// title.
TEST(ExclusionRules, TheProcessListComesBeforeTheWindowRows) {
    // A listed process is remembered even where a row would hide the masks.
    const TargetFacts skin = window("TXMiniSkin", "桌面整理", 800, 600, "abc.exe");
    EXPECT_EQ(classifyTarget(skin, everyRule), Remember);
    EXPECT_EQ(classifyTarget(skin, {3, "OTHER.EXE", 1}), HideMasks);
}

// These flags have to agree with what classifyTarget reads under the same settings, as the
// settings table above lays out. The process name is needed for the list or the File Explorer row,
// so {2, 0} does without it, while {2, 1} asks for both inputs. Modes outside 1 to 3 behave like
// 0, and debug 1 still asks for the name there.
TEST(ExclusionRules, InputsAreGatheredOnlyWhereTheRulesReadThem) {
    const struct {
        std::int32_t mode, debug;
        bool processName, windowFacts;
    } cases[] = {
        {0, 0, false, false}, {0, 1, true, false}, {1, 0, true, false}, {1, 1, true, false},
        {2, 0, false, true},  {2, 1, true, true},  {3, 0, true, true},  {3, 1, true, true},
        {4, 0, false, false}, {4, 1, true, false}, {-3, 0, false, false},
    };
    for (const auto& c : cases) {
        const InputsToGather inputs = inputsToGather({c.mode, "ABC.EXE", c.debug});
        EXPECT_EQ(inputs.processName, c.processName) << "排除进程 " << c.mode << ", 调试参数 " << c.debug;
        EXPECT_EQ(inputs.windowFacts, c.windowFacts) << "排除进程 " << c.mode << ", 调试参数 " << c.debug;
    }
}

// The name is looked for inside the whole list, not compared entry by entry: "c.exe" counts as
// listed because "ABC.EXE" ends in it. "abc.exe " fails because a separator, not a space, follows
// that entry. The empty name needs a rule of its own, since a plain substring search would find it
// in any list.
TEST(ExclusionRules, TheListIsSearchedAsOneFoldedText) {
    const struct {
        std::string name, list;
        bool listed;
    } cases[] = {
        {"test.exe", "ABC.EXE|TEST.EXE", true},
        {"TEST.EXE", "ABC.EXE|TEST.EXE", true},
        {"c.exe", "ABC.EXE|TEST.EXE", true},
        {"st.exe", "ABC.EXE|TEST.EXE", true},
        {"EXE|TEST", "ABC.EXE|TEST.EXE", true},  // across the separator
        {"notepad.exe", "ABC.EXE|TEST.EXE", false},
        {"", "ABC.EXE|TEST.EXE", false},
        {"test.exe", "", false},
        {"记事本.exe", "记事本.EXE", true},
        {"abc.exe ", "ABC.EXE|TEST.EXE", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isListedProcess(c.name, c.list), c.listed) << c.name << " in " << c.list;
}

}  // namespace
}  // namespace duskpane
