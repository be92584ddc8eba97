#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/host_window.h"
#include "app/master_switch.h"
#include "app/process_state.h"
#include "focus/switch_hotkey.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/hotkey_fake.h"
#include "tests/unit/shown_bytes.h"

namespace duskpane {
namespace {

using fake::hotkeyFake;
using fake::recordedCalls;

constexpr WindowId host = 0x500;

class SwitchHotkey : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        processState().host.hostWindow = host;
    }

    static int countCalls(const std::string& prefix) {
        int count = 0;
        for (const std::string& call : recordedCalls()) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
};

struct SettingCase {
    const char* text;
    std::optional<HotkeyChoice> registered;  // nothing: no registration at all
};

// Every form of the "开关热键" text that decides something: whether anything
// is registered, with which modifier and which key.
TEST_F(SwitchHotkey, SettingTextGivesModifiersAndKeyCodeOrNothing) {
    const SettingCase cases[] = {
        {"0", std::nullopt},
        {"F8键", HotkeyChoice{0, 119}},
        {"f8键", HotkeyChoice{0, 119}},
        {"CTRL+F8键", HotkeyChoice{2, 119}},
        {"SHIFT+a键", HotkeyChoice{4, 65}},
        {"ALT+~", HotkeyChoice{1, 192}},
        // The modifier word is compared exactly and never trimmed.
        {"ctrl+F8键", std::nullopt},
        {"Ctrl+F8键", std::nullopt},
        {"WIN+F8键", std::nullopt},
        {"+F8键", std::nullopt},
        {"CTRL +F8键", std::nullopt},
        // Only the first and the last parts count.
        {"CTRL+SHIFT+F8键", HotkeyChoice{2, 119}},
        {"CTRL+", HotkeyChoice{2, 0}},
        // Without "+" the whole text is a key name, even an empty one.
        {"", HotkeyChoice{0, 0}},
        {"00", HotkeyChoice{0, 0}},
        {"0键", HotkeyChoice{0, 48}},
        {"Tab键", HotkeyChoice{0, 9}},
        {"tab键", HotkeyChoice{0, 0}},
        {"TAB键", HotkeyChoice{0, 0}},
        {"break键", HotkeyChoice{0, 3}},
        {"BREAK键", HotkeyChoice{0, 0}},
        {"CAPSLOCK键", HotkeyChoice{0, 20}},
        {"capslock键", HotkeyChoice{0, 20}},
        {"capsLock键", HotkeyChoice{0, 20}},
        {"NUMLOCK键", HotkeyChoice{0, 144}},
        {"ScrollLock键", HotkeyChoice{0, 145}},
        {"左SHIFT键", HotkeyChoice{0, 160}},
        {"左ctrl键", HotkeyChoice{0, 162}},
        {"Win键", HotkeyChoice{0, 91}},
        // Whole names only: no prefix, no blanks around, no missing 键.
        {"F1键", HotkeyChoice{0, 112}},
        {"F10键", HotkeyChoice{0, 121}},
        {"F16键", HotkeyChoice{0, 127}},
        {"F17键", HotkeyChoice{0, 0}},
        {" F8键", HotkeyChoice{0, 0}},
        {"F8键 ", HotkeyChoice{0, 0}},
        {"F8", HotkeyChoice{0, 0}},
        {"ALT+ F8键", HotkeyChoice{1, 0}},
        // Two names share a code; these two do not.
        {"SHIFT+反撇号键", HotkeyChoice{4, 192}},
        {"斜杠键", HotkeyChoice{0, 220}},
        {"除号键", HotkeyChoice{0, 191}},
        {"回车键", HotkeyChoice{0, 13}},
        {"CTRL+右CTRL键", HotkeyChoice{2, 163}},
    };
    for (const SettingCase& c : cases) {
        SetUp();
        processState().settings.hotkeyText = c.text;
        setUpSwitchHotkey();
        const auto& calls = recordedCalls();
        if (c.registered) {
            const std::string expected = "registerSystemHotkey " + std::to_string(host) + " 10086 " +
                                         std::to_string(c.registered->modifiers) + " " +
                                         std::to_string(c.registered->keyCode);
            EXPECT_TRUE(fake::callsInOrder(calls, {expected, "subclassForHotkeys " + std::to_string(host)}))
                << "setting [" << c.text << "]: " << testing::PrintToString(calls);
            EXPECT_EQ(countCalls("registerSystemHotkey"), 1) << "setting [" << c.text << "]";
        } else {
            EXPECT_EQ(countCalls("registerSystemHotkey"), 0) << "setting [" << c.text << "]";
            EXPECT_EQ(countCalls("subclassForHotkeys"), 0) << "setting [" << c.text << "]";
        }
    }
}

// Every key name a user may write, with its virtual-key code and how its ASCII
// letters compare, written out by hand and not taken from the program's table:
// a name dropped, mistyped or given the wrong code there shows up here.
struct WrittenKey {
    const char* name;
    std::int32_t code;
    LetterCase letterCase;
};
using enum LetterCase;
constexpr WrittenKey writtenKeys[] = {
    {"win键", 91, Any},         {"ctrl键", 17, Any},       {"shift键", 16, Any},       {"alt键", 18, Any},
    {"0键", 48, NoLetters},     {"1键", 49, NoLetters},    {"2键", 50, NoLetters},     {"3键", 51, NoLetters},
    {"4键", 52, NoLetters},     {"5键", 53, NoLetters},    {"6键", 54, NoLetters},     {"7键", 55, NoLetters},
    {"8键", 56, NoLetters},     {"9键", 57, NoLetters},    {"A键", 65, Any},           {"B键", 66, Any},
    {"C键", 67, Any},           {"D键", 68, Any},          {"E键", 69, Any},           {"F键", 70, Any},
    {"G键", 71, Any},           {"H键", 72, Any},          {"I键", 73, Any},           {"J键", 74, Any},
    {"K键", 75, Any},           {"L键", 76, Any},          {"M键", 77, Any},           {"N键", 78, Any},
    {"O键", 79, Any},           {"P键", 80, Any},          {"Q键", 81, Any},           {"R键", 82, Any},
    {"S键", 83, Any},           {"T键", 84, Any},          {"U键", 85, Any},           {"V键", 86, Any},
    {"W键", 87, Any},           {"X键", 88, Any},          {"Y键", 89, Any},           {"Z键", 90, Any},
    {"F1键", 112, Any},         {"F2键", 113, Any},        {"F3键", 114, Any},         {"F4键", 115, Any},
    {"F5键", 116, Any},         {"F6键", 117, Any},        {"F7键", 118, Any},         {"F8键", 119, Any},
    {"F9键", 120, Any},         {"F10键", 121, Any},       {"F11键", 122, Any},        {"F12键", 123, Any},
    {"F13键", 124, Any},        {"F14键", 125, Any},       {"F15键", 126, Any},        {"F16键", 127, Any},
    {"break键", 3, Exact},      {"Tab键", 9, Exact},       {"回车键", 13, NoLetters},  {"pause键", 19, Any},
    {"capsLock键", 20, Any},    {"numLock键", 144, Any},   {"scrollLock键", 145, Any}, {"esc键", 27, Any},
    {"空格键", 32, NoLetters},  {"pageup键", 33, Any},     {"pagedown键", 34, Any},    {"home键", 36, Any},
    {"end键", 35, Any},         {"左光标键", 37, NoLetters}, {"上光标键", 38, NoLetters}, {"右光标键", 39, NoLetters},
    {"下光标键", 40, NoLetters}, {"ins键", 45, Any},        {"del键", 46, Any},         {"分号键", 186, NoLetters},
    {"等号键", 187, NoLetters}, {"逗号键", 188, NoLetters}, {"减号键", 189, NoLetters}, {"圆点键", 190, NoLetters},
    {"除号键", 191, NoLetters}, {"反撇号键", 192, NoLetters}, {"左中括号键", 219, NoLetters},
    {"右中括号键", 221, NoLetters}, {"斜杠键", 220, NoLetters}, {"单引号键", 222, NoLetters},
    {"乘号键", 106, NoLetters}, {"加号键", 107, NoLetters}, {"退格键", 8, NoLetters},   {"~", 192, NoLetters},
    {"左shift键", 160, Any},    {"右shift键", 161, Any},   {"左CTRL键", 162, Any},     {"右CTRL键", 163, Any},
};
static_assert(std::size(writtenKeys) == 94);

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The name with its ASCII letters recased, the k-th letter made a capital when
// capital(k). Going byte by byte is safe for these names: the second bytes of
// their double-byte characters (键, 左, 右) all lie above 0x80.
template <typename Capital>
std::string recased(std::string name, Capital capital) {
    std::size_t letter = 0;
    for (char& c : name) {
        if (isAsciiLetter(c)) c = capital(letter++) ? upper(c) : lower(c);
    }
    return name;
}

// A byte above 0x7F turned into its partner of the other case as Latin-1 reads
// it (0xFC and 0xDC, the second byte of 键 and of 架): what a fold through a
// Western code page, rather than over ASCII letters only, would equate.
std::optional<char> westernCasePartner(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0xD7 || b == 0xF7 || b == 0xDF || b == 0xFF || b < 0xC0) return std::nullopt;
    return static_cast<char>(b ^ 0x20);
}

using test::shown;

bool isWrittenName(const std::string& text) {
    for (const WrittenKey& key : writtenKeys) {
        if (text == key.name) return true;
    }
    return false;
}

// For each name: the name gives its code; an any-case name gives it in every
// spelling of its letters; an exact name gives nothing once a letter changes
// case; and no name matches with a blank added, its last byte cut off, or a
// byte of a double-byte character changed into a look-alike of another case.
TEST(KeyNameToCode, EveryKeyNameGivesItsCodeInTheSpellingsItsLetterCaseAllows) {
    for (const WrittenKey& key : writtenKeys) {
        const std::string name = key.name;
        const bool hasLetters = std::any_of(name.begin(), name.end(), isAsciiLetter);
        EXPECT_EQ(hasLetters, key.letterCase != NoLetters) << "the table above is wrong about " << shown(name);
        EXPECT_EQ(keyNameToCode(name), key.code) << shown(name);

        std::vector<std::string> sameKey;  // other spellings that must give the code
        std::vector<std::string> noKey;    // near misses that must give 0
        if (key.letterCase == Any) {
            sameKey = {recased(name, [](std::size_t) { return true; }),
                       recased(name, [](std::size_t) { return false; }),
                       recased(name, [](std::size_t k) { return k % 2 == 0; }),
                       recased(name, [](std::size_t k) { return k % 2 == 1; })};
        } else if (key.letterCase == Exact) {
            noKey = {recased(name, [](std::size_t) { return true; }),
                     recased(name, [](std::size_t) { return false; })};
            for (std::size_t i = 0; i < name.size(); ++i) {
                if (!isAsciiLetter(name[i])) continue;
                std::string flipped = name;
                flipped[i] = static_cast<char>(flipped[i] ^ 0x20);
                noKey.push_back(flipped);
            }
        }
        noKey.push_back(" " + name);
        noKey.push_back(name + " ");
        noKey.push_back(name.substr(0, name.size() - 1));
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (const auto partner = westernCasePartner(name[i])) {
                std::string lookAlike = name;
                lookAlike[i] = *partner;
                noKey.push_back(lookAlike);
            }
        }

        for (const std::string& spelling : sameKey) {
            EXPECT_EQ(keyNameToCode(spelling), key.code) << shown(spelling) << " spells " << shown(name);
        }
        for (const std::string& missed : noKey) {
            if (missed == name) continue;  // e.g. the all-lower form of "break键"
            ASSERT_FALSE(isWrittenName(missed)) << shown(missed) << " is a key name of its own";
            EXPECT_EQ(keyNameToCode(missed), 0) << shown(missed) << " is not " << shown(name);
        }
    }
}

// The program's table holds these names and no others, each with the code and
// letter case written above; the order among them decides nothing.
TEST(KeyNameTable, HoldsTheNinetyFourKeyNamesWithTheirCodesAndLetterCase) {
    const auto& table = keyNameTable();
    EXPECT_EQ(table.size(), 94u);
    std::set<std::string> seen;
    for (const KeyName& key : table) {
        EXPECT_TRUE(seen.insert(key.name).second) << "twice: " << shown(key.name);
        const auto written = std::find_if(std::begin(writtenKeys), std::end(writtenKeys),
                                          [&](const WrittenKey& w) { return key.name == w.name; });
        if (written == std::end(writtenKeys)) {
            ADD_FAILURE() << "not a key name: " << shown(key.name);
            continue;
        }
        EXPECT_EQ(key.code, written->code) << shown(key.name);
        EXPECT_EQ(key.letterCase, written->letterCase) << shown(key.name);
    }
}

TEST_F(SwitchHotkey, ARefusedRegistrationLeavesTableAndProcedureAlone) {
    hotkeyFake().refusedHotkeyIds = {10086};
    EXPECT_FALSE(registerHotkey(processState().host.hotkeyTable, host, 2, 119, [] {}, 10086, onHostHotkey));
    EXPECT_TRUE(processState().host.hotkeyTable.empty());
    EXPECT_EQ(countCalls("subclassForHotkeys"), 0);
}

TEST_F(SwitchHotkey, IdZeroIsNeverRegistered) {
    EXPECT_FALSE(registerHotkey(processState().host.hotkeyTable, host, 2, 119, [] {}, 0, onHostHotkey));
    EXPECT_EQ(countCalls("registerSystemHotkey"), 0);
    EXPECT_TRUE(processState().host.hotkeyTable.empty());
}

int firstPresses = 0;
int secondPresses = 0;

TEST_F(SwitchHotkey, ASecondIdKeepsTheOneProcedureAndEachIdReachesItsCallback) {
    firstPresses = secondPresses = 0;
    HotkeyTable& table = processState().host.hotkeyTable;
    ASSERT_TRUE(registerHotkey(table, host, 2, 119, [] { ++firstPresses; }, 10086, onHostHotkey));
    ASSERT_TRUE(registerHotkey(table, host, 4, 65, [] { ++secondPresses; }, 7, onHostHotkey));
    EXPECT_EQ(countCalls("subclassForHotkeys"), 1) << "the procedure must not chain onto itself";
    EXPECT_EQ(findHotkeyEntry(table, 10086), 1);
    EXPECT_EQ(findHotkeyEntry(table, 7), 2);
    EXPECT_EQ(findHotkeyEntry(table, 8), 0);

    ASSERT_NE(hotkeyFake().hotkeyReceiver, nullptr);
    hotkeyFake().hotkeyReceiver(7);
    hotkeyFake().hotkeyReceiver(7);
    hotkeyFake().hotkeyReceiver(10086);
    hotkeyFake().hotkeyReceiver(8);  // posted by someone else: dropped
    EXPECT_EQ(firstPresses, 1);
    EXPECT_EQ(secondPresses, 2);
}

TEST_F(SwitchHotkey, RegisteringAnIdAgainReleasesTheEarlierRegistration) {
    ASSERT_TRUE(registerHotkey(processState().host.hotkeyTable, host, 2, 119, [] {}, 10086, onHostHotkey));
    recordedCalls().clear();
    ASSERT_TRUE(registerHotkey(processState().host.hotkeyTable, 0x600, 4, 65, [] {}, 10086, onHostHotkey));
    EXPECT_TRUE(fake::callsInOrder(recordedCalls(), {"unregisterSystemHotkey " + std::to_string(host) + " 10086",
                                                          "registerSystemHotkey 1536 10086 4 65"}))
        << testing::PrintToString(recordedCalls());
    EXPECT_EQ(processState().host.hotkeyTable.size(), 2u) << "entries are never removed";
}

TEST_F(SwitchHotkey, ThePressedHotkeyTogglesTheMasterSwitch) {
    processState().settings.hotkeyText = "CTRL+F8键";
    processState().focus.masterSwitch = 1;
    setUpSwitchHotkey();
    ASSERT_NE(hotkeyFake().hotkeyReceiver, nullptr);
    hotkeyFake().hotkeyReceiver(switchHotkeyId);
    EXPECT_EQ(processState().focus.masterSwitch, 0);
    hotkeyFake().hotkeyReceiver(switchHotkeyId);
    EXPECT_EQ(processState().focus.masterSwitch, 1);
}

}  // namespace
}  // namespace duskpane
