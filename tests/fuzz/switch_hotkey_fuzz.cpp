// The hotkey setting and key names over arbitrary texts. keyNameToCode gives 0
// or the code of a name in the table that equals the text whole, ASCII letters
// folded only for the names that allow it and never in the second byte of a
// double-byte character; the setting parser registers nothing for "0" or an
// unknown modifier, and otherwise a modifier spelled at the start of the text
// and the code of the key name written after the last "+".
// One input byte picks the form: a table name with some of its letters'
// case flipped (so that matches are reached), or the bytes as they come.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "focus/switch_hotkey.h"

namespace {

using duskpane::KeyName;
using duskpane::LetterCase;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char otherCase(char c) { return static_cast<char>(c ^ 0x20); }

// Positions holding the second byte of a double-byte character: a byte of
// 0x80 or more starts one, whatever follows it.
std::string trailMarks(const std::string& text) {
    std::string marks(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size()) marks[++i] = 1;
    }
    return marks;
}

// Position by position: equal bytes, or for a name that ignores letter case
// the same ASCII letter in the other case outside a double-byte character.
bool spellsName(const KeyName& key, const std::string& text) {
    if (key.name.size() != text.size()) return false;
    const std::string trail = trailMarks(key.name);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == key.name[i]) continue;
        const bool caseOnly = key.letterCase == LetterCase::Any && !trail[i] && isAsciiLetter(text[i]) &&
                              otherCase(text[i]) == key.name[i];
        if (!caseOnly) return false;
    }
    return true;
}

void checkKeyName(const std::string& text) {
    const std::int32_t code = duskpane::keyNameToCode(text);
    bool spelled = false;
    for (const KeyName& key : duskpane::keyNameTable()) {
        if (spellsName(key, text)) {
            spelled = true;
            if (code != key.code) std::abort();  // the first spelled name wins; no two names spell alike
            break;
        }
    }
    if (!spelled && code != 0) std::abort();
}

void checkSetting(const std::string& text) {
    const auto choice = duskpane::hotkeyFromSetting(text);
    if (text == "0") {
        if (choice) std::abort();
        return;
    }
    const std::size_t firstPlus = text.find('+');
    if (firstPlus == std::string::npos) {
        if (!choice || choice->modifiers != 0 || choice->keyCode != duskpane::keyNameToCode(text)) std::abort();
        return;
    }
    const std::string modifierText = text.substr(0, firstPlus);
    std::uint32_t expected = 0;
    if (modifierText == "CTRL") expected = duskpane::modifierControl;
    if (modifierText == "SHIFT") expected = duskpane::modifierShift;
    if (modifierText == "ALT") expected = duskpane::modifierAlt;
    if (expected == 0) {
        if (choice) std::abort();
        return;
    }
    const std::string keyText = text.substr(text.rfind('+') + 1);
    if (!choice || choice->modifiers != expected || choice->keyCode != duskpane::keyNameToCode(keyText)) std::abort();
}

// A name of the table with the case of some of its ASCII letters flipped:
// found again only when its rule allows and no flipped letter is the second
// byte of a double-byte character.
void checkFlippedName(FuzzedDataProvider& input) {
    const auto& table = duskpane::keyNameTable();
    const KeyName& key = table[input.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1)];
    std::string text = key.name;
    const std::string trail = trailMarks(text);
    bool flipped = false, flippedInCharacter = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isAsciiLetter(text[i]) && input.ConsumeBool()) {
            text[i] = otherCase(text[i]);
            flipped = true;
            flippedInCharacter |= trail[i] != 0;
        }
    }
    const std::int32_t code = duskpane::keyNameToCode(text);
    const bool mustMatch = !flipped || (key.letterCase == LetterCase::Any && !flippedInCharacter);
    if (mustMatch ? code != key.code : code != 0) std::abort();
    checkSetting(input.ConsumeBytesAsString(8) + "+" + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        checkFlippedName(input);
        return 0;
    }
    const std::string text = input.ConsumeRemainingBytesAsString();
    checkKeyName(text);
    checkSetting(text);
    return 0;
}
