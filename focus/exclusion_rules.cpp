/*
 * Judges a window from facts gathered beforehand and says what the masks should do about it. The
 * process list is looked at first, and a match gives Remember; then, in modes 2 and 3, the
 * built-in rules are tried in table order, and the first whose class test and further test both
 * hold gives the verdict. A window that nothing matches is restacked. inputsToGather serves both
 * the caller, who collects the facts, and classifyTarget, so gathering and judging follow the same
 * conditions.
 */
#include "focus/exclusion_rules.h"

#include <vector>

#include "text/find_text.h"

namespace duskpane {

namespace {

enum class ClassTest { Any, Equals, Contains };
enum class FurtherTest { None, TitleIsOneOf, TitleContains, BothSidesAtMost, EitherSideAtMost, ExplorerWhileDebugging };

// Windows of other programs known to misbehave under the masks: popups,
// tool strips and dialogs that would drag the masks over their own owner.
struct WindowRule {
    ClassTest classTest;
    const char* classText;
    FurtherTest furtherTest;
    std::vector<std::string> texts;
    std::int32_t size;
    TargetVerdict verdict;
};

// Order matters, as the first match wins: a vguiPopupWindow of 5 by 5 is remembered by its own
// rule before the general size rule could ignore it, while a CabinetWClass window only 10 high is
// ignored before its own rule is reached.
const std::vector<WindowRule> BuiltinWindowRules = {
    {ClassTest::Equals, "WTWindow", FurtherTest::TitleIsOneOf,
     {"窗口依附", "TaskbarX", "TaskbarShadowX", "末世鼠疫2 [Twitch投票]", "PandaOCR_弹窗", "PandaOCR_截屏",
      "PandaOCR_进度", "Clavette键盘音效 - 晨雾小筑"},
     0, TargetVerdict::Ignore},
    {ClassTest::Equals, "WTWindow", FurtherTest::TitleContains, {"支持库命令查找"}, 0, TargetVerdict::Ignore},
    {ClassTest::Equals, "UI", FurtherTest::TitleIsOneOf, {"Gsh_Messagebox_0"}, 0, TargetVerdict::Ignore},
    {ClassTest::Equals, "vguiPopupWindow", FurtherTest::BothSidesAtMost, {}, 80, TargetVerdict::Remember},
    {ClassTest::Equals, "TAboutForm", FurtherTest::TitleIsOneOf, {"关于", "about", "About"}, 0, TargetVerdict::Ignore},
    {ClassTest::Equals, "Qt5QWindowPopupSaveBits", FurtherTest::TitleIsOneOf, {"TelegramDesktop"}, 0,
     TargetVerdict::Ignore},
    {ClassTest::Equals, "Qt5QWindowToolSaveBits", FurtherTest::TitleIsOneOf, {"TelegramDesktop"}, 0,
     TargetVerdict::Ignore},
    {ClassTest::Equals, "NotifyIconOverflowWindow", FurtherTest::None, {}, 0, TargetVerdict::Ignore},
    {ClassTest::Equals, "TXMiniSkin", FurtherTest::TitleIsOneOf, {"桌面整理"}, 0, TargetVerdict::HideMasks},
    {ClassTest::Equals, "PosiTioning", FurtherTest::TitleIsOneOf, {"zyShowTaskbar"}, 0, TargetVerdict::Ignore},
    {ClassTest::Equals, "TXGuiFoundation", FurtherTest::TitleIsOneOf,
     {"修改备注信息", "修改群昵称", "删除消息记录", "提示", "添加"}, 0, TargetVerdict::Ignore},
    {ClassTest::Contains, "HwndWrapper[NLClientApp.exe;;", FurtherTest::None, {}, 0, TargetVerdict::Ignore},
    {ClassTest::Any, "", FurtherTest::EitherSideAtMost, {}, 10, TargetVerdict::Ignore},
    // File Explorer windows stay clear of the masks while debugging.
    {ClassTest::Equals, "CabinetWClass", FurtherTest::ExplorerWhileDebugging, {}, 0, TargetVerdict::Remember},
};

bool containsFolded(const std::string& text, const std::string& part) { return findText(text, part, 1, true) != -1; }

bool classMatches(const WindowRule& rule, const std::string& className) {
    switch (rule.classTest) {
    case ClassTest::Any: return true;
    case ClassTest::Equals: return className == rule.classText;
    case ClassTest::Contains: return containsFolded(className, rule.classText);
    }
    return false;
}

bool furtherTestHolds(const WindowRule& rule, const TargetFacts& target, const ExclusionSettings& settings) {
    switch (rule.furtherTest) {
    case FurtherTest::None: return true;
    case FurtherTest::TitleIsOneOf:
        for (const std::string& title : rule.texts) {
            if (target.title == title) return true;
        }
        return false;
    // front() needs at least one text, so a TitleContains rule must not have an empty list; texts
    // after the first are not read.
    case FurtherTest::TitleContains: return containsFolded(target.title, rule.texts.front());
    case FurtherTest::BothSidesAtMost: return target.width <= rule.size && target.height <= rule.size;
    // One narrow side is enough: with size 10, a strip of 300 by 10 matches, and so does a window
    // of zero width.
    case FurtherTest::EitherSideAtMost: return target.width <= rule.size || target.height <= rule.size;
    case FurtherTest::ExplorerWhileDebugging:
        return settings.debugParameter == 1 && target.processName == "explorer.exe";
    }
    return false;
}

bool windowRulesApply(std::int32_t exclusionMode) { return exclusionMode == 2 || exclusionMode == 3; }

}  // namespace

InputsToGather inputsToGather(const ExclusionSettings& settings) {
    const std::int32_t mode = settings.exclusionMode;
    // A debugParameter of 1 asks for the process name in every mode, and so also has
    // classifyTarget consult the process list in modes 0 and 2.
    return InputsToGather{mode == 1 || mode == 3 || settings.debugParameter == 1, windowRulesApply(mode)};
}

TargetVerdict classifyTarget(const TargetFacts& target, const ExclusionSettings& settings) {
    if (inputsToGather(settings).processName && isListedProcess(target.processName, settings.processList)) {
        return TargetVerdict::Remember;
    }
    // This must come before the table: in other modes the caller leaves width and height at 0,
    // which the size rule for any class would match, turning Restack into Ignore.
    if (!windowRulesApply(settings.exclusionMode)) return TargetVerdict::Restack;
    for (const WindowRule& rule : BuiltinWindowRules) {
        if (classMatches(rule, target.className) && furtherTestHolds(rule, target, settings)) return rule.verdict;
    }
    return TargetVerdict::Restack;
}

bool isListedProcess(const std::string& processName, const std::string& processList) {
    if (processName.empty()) return false;
    return containsFolded(processList, processName);
}

}  // namespace duskpane
