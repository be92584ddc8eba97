// classifyTarget over arbitrary class names, titles, process names, sizes and
// settings. What must always hold:
// - a listed process wins whenever the list applies, and a name found in the
//   list in any letter case counts as listed;
// - facts that the settings do not gather never change the verdict;
// - without the built-in rules every unlisted window is re-stacked;
// - a window of a class no rule names, with both sides above the tiny-window
//   limit, is re-stacked; with a side at or below it, it is ignored; and no
//   tiny window of any class is re-stacked;
// - each verdict other than Restack comes only from the classes that can give
//   it, and the title matters only for the classes whose rules read it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "focus/exclusion_rules.h"

namespace {

using duskpane::ExclusionSettings;
using duskpane::TargetFacts;
using duskpane::TargetVerdict;

constexpr std::int32_t tinySide = 10;

const char* const classesWithRules[] = {
    "WTWindow",   "UI",          "vguiPopupWindow", "TAboutForm",      "Qt5QWindowPopupSaveBits",
    "Qt5QWindowToolSaveBits",    "NotifyIconOverflowWindow",             "TXMiniSkin",
    "PosiTioning", "TXGuiFoundation", "CabinetWClass",
};
const char* const classesReadingTheTitle[] = {
    "WTWindow", "UI", "TAboutForm", "Qt5QWindowPopupSaveBits", "Qt5QWindowToolSaveBits",
    "TXMiniSkin", "PosiTioning", "TXGuiFoundation",
};

std::string lowered(std::string text) {
    for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return text;
}

template <std::size_t N>
bool isOneOf(const std::string& text, const char* const (&list)[N]) {
    for (const char* item : list) {
        if (text == item) return true;
    }
    return false;
}

// The one rule that matches by part of the class name, letter case folded.
bool namesWrapperClass(const std::string& className) {
    return lowered(className).find(lowered("HwndWrapper[NLClientApp.exe;;")) != std::string::npos;
}

bool hasRuleFor(const std::string& className) { return isOneOf(className, classesWithRules) || namesWrapperClass(className); }

// Picks a class: one a rule names (to reach the rules) or arbitrary bytes.
std::string pickClass(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: return classesWithRules[input.ConsumeIntegralInRange<std::size_t>(0, std::size(classesWithRules) - 1)];
    case 1: return input.ConsumeRandomLengthString(16) + "HwndWrapper[NLClientApp.exe;;" + input.ConsumeRandomLengthString(8);
    default: return input.ConsumeRandomLengthString(64);
    }
}

std::string flipAsciiCase(std::string text, FuzzedDataProvider& input) {
    for (char& c : text) {
        if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && input.ConsumeBool()) c = static_cast<char>(c ^ 0x20);
    }
    return text;
}

TargetFacts withOnlyGathered(const TargetFacts& facts, const ExclusionSettings& settings) {
    const duskpane::InputsToGather gather = duskpane::inputsToGather(settings);
    TargetFacts kept;
    if (gather.processName) kept.processName = facts.processName;
    if (gather.windowFacts) {
        kept.className = facts.className;
        kept.title = facts.title;
        kept.width = facts.width;
        kept.height = facts.height;
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    ExclusionSettings settings;
    settings.exclusionMode = input.ConsumeIntegralInRange<std::int32_t>(-1, 4);
    settings.debugParameter = input.ConsumeIntegralInRange<std::int32_t>(-1, 2);
    TargetFacts facts;
    facts.className = pickClass(input);
    facts.title = input.ConsumeRandomLengthString(64);
    // Sides near the limits of the rules, or anything.
    const auto side = [&input] {
        return input.ConsumeBool() ? input.ConsumeIntegralInRange<std::int32_t>(-2, 100)
                                   : input.ConsumeIntegral<std::int32_t>();
    };
    facts.width = side();
    facts.height = side();
    facts.processName = input.ConsumeBool() ? std::string("explorer.exe") : input.ConsumeRandomLengthString(32);
    const bool nameInList = input.ConsumeBool();
    const std::string before = input.ConsumeRandomLengthString(32);
    const std::string after = input.ConsumeRandomLengthString(32);
    settings.processList = nameInList ? before + flipAsciiCase(facts.processName, input) + after : before + after;
    const std::string otherTitle = input.ConsumeRemainingBytesAsString();

    const TargetVerdict verdict = duskpane::classifyTarget(facts, settings);
    const bool listed = duskpane::isListedProcess(facts.processName, settings.processList);
    if (facts.processName.empty() ? listed : nameInList && !listed) std::abort();

    const int mode = settings.exclusionMode;
    const bool listApplies = mode == 1 || mode == 3 || settings.debugParameter == 1;
    const bool rulesApply = mode == 2 || mode == 3;
    if (listApplies && listed) {
        if (verdict != TargetVerdict::Remember) std::abort();
        return 0;
    }
    if (duskpane::classifyTarget(withOnlyGathered(facts, settings), settings) != verdict) std::abort();
    if (!rulesApply) {
        if (verdict != TargetVerdict::Restack) std::abort();
        return 0;
    }
    const bool tiny = facts.width <= tinySide || facts.height <= tinySide;
    if (!hasRuleFor(facts.className) && verdict != (tiny ? TargetVerdict::Ignore : TargetVerdict::Restack)) std::abort();
    switch (verdict) {
    case TargetVerdict::HideMasks:
        if (facts.className != "TXMiniSkin") std::abort();
        break;
    case TargetVerdict::Remember:
        if (!(facts.className == "vguiPopupWindow" && facts.width <= 80 && facts.height <= 80) &&
            !(facts.className == "CabinetWClass" && settings.debugParameter == 1 && facts.processName == "explorer.exe" &&
              !tiny)) {
            std::abort();
        }
        break;
    case TargetVerdict::Restack:
        if (tiny) std::abort();  // every tiny window is caught by some rule
        break;
    case TargetVerdict::Ignore: break;
    }
    if (!isOneOf(facts.className, classesReadingTheTitle)) {
        TargetFacts retitled = facts;
        retitled.title = otherTitle;
        if (duskpane::classifyTarget(retitled, settings) != verdict) std::abort();
    }
    return 0;
}
