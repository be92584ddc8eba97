/*
 * Turns the text of a hotkey setting into a modifier flag and a virtual-key code, and keeps a
 * table of registered hotkeys. Parsing looks the key up by name in a list built once. Registration
 * adds an entry with its callback to the caller's table, and an incoming hotkey message is matched
 * to that entry by id. Parsing and registration do not call each other: the caller carries the
 * choice from one to the other.
 */
#include "focus/switch_hotkey.h"

#include "text/find_text.h"
#include "platform/hotkey.h"
#include "text/gbk_text.h"

namespace duskpane {

namespace {

// Every name but "~" ends in the character for "key".
std::vector<KeyName> buildKeyNameTable() {
    using enum LetterCase;
    std::vector<KeyName> table = {
        {"win键", 91, Any}, {"ctrl键", 17, Any}, {"shift键", 16, Any}, {"alt键", 18, Any},
    };
    const std::string key = "键";
    // Digits and letters give the character code of the digit or capital.
    for (char digit = '0'; digit <= '9'; ++digit) table.push_back({digit + key, digit, NoLetters});
    for (char letter = 'A'; letter <= 'Z'; ++letter) table.push_back({letter + key, letter, Any});
    // The code is 111 plus the number: F1 gives 112, F16 gives 127.
    for (int number = 1; number <= 16; ++number) table.push_back({'F' + std::to_string(number).append(key), 111 + number, Any});
    const std::vector<KeyName> others = {
        {"break键", 3, Exact},       {"Tab键", 9, Exact},         {"回车键", 13, NoLetters},
        {"pause键", 19, Any},        {"capsLock键", 20, Any},     {"numLock键", 144, Any},
        {"scrollLock键", 145, Any},  {"esc键", 27, Any},          {"空格键", 32, NoLetters},
        {"pageup键", 33, Any},       {"pagedown键", 34, Any},     {"home键", 36, Any},
        {"end键", 35, Any},          {"左光标键", 37, NoLetters}, {"上光标键", 38, NoLetters},
        {"右光标键", 39, NoLetters}, {"下光标键", 40, NoLetters}, {"ins键", 45, Any},
        {"del键", 46, Any},          {"分号键", 186, NoLetters},  {"等号键", 187, NoLetters},
        {"逗号键", 188, NoLetters},  {"减号键", 189, NoLetters},  {"圆点键", 190, NoLetters},
        {"除号键", 191, NoLetters},  {"反撇号键", 192, NoLetters}, {"左中括号键", 219, NoLetters},
        {"右中括号键", 221, NoLetters}, {"斜杠键", 220, NoLetters}, {"单引号键", 222, NoLetters},
        {"乘号键", 106, NoLetters},  {"加号键", 107, NoLetters},  {"退格键", 8, NoLetters},
        {"~", 192, NoLetters},       {"左shift键", 160, Any},     {"右shift键", 161, Any},
        {"左CTRL键", 162, Any},      {"右CTRL键", 163, Any},
    };
    table.insert(table.end(), others.begin(), others.end());
    return table;
}

// Exact and NoLetters both compare byte for byte, so "tab键" does not find "Tab键", while "ESC键"
// does find "esc键".
bool nameMatches(const KeyName& key, const std::string& name) {
    return key.letterCase == LetterCase::Any ? equalIgnoringAsciiCase(key.name, name) : key.name == name;
}

struct ModifierWord {
    const char* word;
    std::uint32_t flag;
};
// Compared byte for byte, capitals only, in this order.
constexpr ModifierWord modifierWords[] = {{"CTRL", modifierControl}, {"SHIFT", modifierShift}, {"ALT", modifierAlt}};

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid for
// callers.
const std::vector<KeyName>& keyNameTable() {
    static const std::vector<KeyName> table = buildKeyNameTable();
    return table;
}

// Returns 0 for an unknown name; no entry in the table has that code.
std::int32_t keyNameToCode(const std::string& name) {
    for (const KeyName& key : keyNameTable()) {
        if (nameMatches(key, name)) return key.code;
    }
    return 0;
}

// "0" means no hotkey and gives nothing, as does an unknown modifier word. An unknown key name
// still gives a choice, with key code 0.
std::optional<HotkeyChoice> hotkeyFromSetting(const std::string& text) {
    if (text == "0") return std::nullopt;
    const std::int32_t firstPlus = findText(text, "+", 1, false);
    // Without a "+" the whole text is the key name and no modifier is set.
    if (firstPlus < 0) return HotkeyChoice{0, keyNameToCode(text)};
    // Only the text before the first "+" and after the last one count: a
    // second modifier in the middle is ignored.
    const std::string modifierText = text.substr(0, static_cast<std::size_t>(firstPlus) - 1);
    // The position found counts from 1: in "CTRL+SHIFT+A键" it is 5, so the modifier text is the
    // first 4 bytes, "CTRL", and the key text "A键" gives 65.
    const std::string keyText = text.substr(text.rfind('+') + 1);
    for (const ModifierWord& modifier : modifierWords) {
        if (modifierText == modifier.word) return HotkeyChoice{modifier.flag, keyNameToCode(keyText)};
    }
    return std::nullopt;
}

bool registerHotkey(HotkeyTable& table, WindowId window, std::uint32_t modifiers, std::int32_t keyCode,
                    void (*callback)(), std::int32_t id, HotkeyReceiver receiver) {
    for (HotkeyEntry& entry : table) {
        if (entry.id == id) entry.registration.reset();
    }
    if (id == 0) return false;
    // The entry is added only once the system has accepted the hotkey, so a refusal adds nothing
    // to the table.
    if (!platform::registerSystemHotkey(window, id, modifiers, keyCode)) return false;
    table.push_back(
        HotkeyEntry{window, id, callback, platform::RegisteredHotkey(platform::HotkeyRegistration{window, id})});
    // Installed once: a second replacement would chain the procedure onto itself.
    if (table.size() == 1) platform::subclassForHotkeys(window, receiver);
    return true;
}

// Positions count from 1, which leaves 0 free to mean that no entry has the id.
std::int32_t findHotkeyEntry(const HotkeyTable& table, std::int32_t id) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].id == id) return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

void onHotkeyMessage(const HotkeyTable& table, std::int32_t id) {
    const std::int32_t position = findHotkeyEntry(table, id);
    // A message whose id is not in the table is ignored.
    if (position == 0) return;
    // Copied out first: the callback may itself register and grow the table.
    void (*callback)() = table[static_cast<std::size_t>(position) - 1].callback;
    if (callback) callback();
}

}  // namespace duskpane
