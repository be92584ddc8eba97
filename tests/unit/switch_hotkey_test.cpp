#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/process_state.h"
#include "focus/switch_hotkey.h"
#include "tests/unit/fake/controls_fake.h"
#include "tests/unit/fake/fake_platform.h"

namespace duskpane {
namespace {

using fake::controlsFake;
using fake::platformFake;

constexpr WindowId host = 0x500;

class SwitchHotkey : public testing::Test {
protected:
    void SetUp() override {
        fake::resetPlatformFake();
        fake::resetControlsFake();
        releaseProcessState();
        processState().host.hostWindow = host;
    }

    static int countCalls(const std::string& prefix) {
        int count = 0;
        for (const std::string& call : platformFake().calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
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
        const auto& calls = platformFake().calls;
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

TEST(KeyNameTable, HoldsNinetyFourNamesEachReachingItsOwnCode) {
    const auto& table = keyNameTable();
    EXPECT_EQ(table.size(), 94u);
    std::set<std::string> names;
    for (const KeyName& key : table) {
        EXPECT_TRUE(names.insert(key.name).second) << "twice: " << key.name;
        // A name tested earlier must not shadow a later one.
        EXPECT_EQ(keyNameToCode(key.name), key.code) << key.name;
        if (key.name != "~") {
            EXPECT_EQ(key.name.substr(key.name.size() - 2), "键") << key.name;
        }
    }
}

TEST_F(SwitchHotkey, ARefusedRegistrationLeavesTableAndProcedureAlone) {
    controlsFake().refusedHotkeyIds = {10086};
    EXPECT_FALSE(registerHotkey(host, 2, 119, [] {}, 10086));
    EXPECT_TRUE(processState().host.hotkeyTable.empty());
    EXPECT_EQ(countCalls("subclassForHotkeys"), 0);
}

TEST_F(SwitchHotkey, IdZeroIsNeverRegistered) {
    EXPECT_FALSE(registerHotkey(host, 2, 119, [] {}, 0));
    EXPECT_EQ(countCalls("registerSystemHotkey"), 0);
    EXPECT_TRUE(processState().host.hotkeyTable.empty());
}

int firstPresses = 0;
int secondPresses = 0;

TEST_F(SwitchHotkey, ASecondIdKeepsTheOneProcedureAndEachIdReachesItsCallback) {
    firstPresses = secondPresses = 0;
    ASSERT_TRUE(registerHotkey(host, 2, 119, [] { ++firstPresses; }, 10086));
    ASSERT_TRUE(registerHotkey(host, 4, 65, [] { ++secondPresses; }, 7));
    EXPECT_EQ(countCalls("subclassForHotkeys"), 1) << "the procedure must not chain onto itself";
    EXPECT_EQ(findHotkeyEntry(10086), 1);
    EXPECT_EQ(findHotkeyEntry(7), 2);
    EXPECT_EQ(findHotkeyEntry(8), 0);

    ASSERT_NE(controlsFake().hotkeyReceiver, nullptr);
    controlsFake().hotkeyReceiver(7);
    controlsFake().hotkeyReceiver(7);
    controlsFake().hotkeyReceiver(10086);
    controlsFake().hotkeyReceiver(8);  // posted by someone else: dropped
    EXPECT_EQ(firstPresses, 1);
    EXPECT_EQ(secondPresses, 2);
}

TEST_F(SwitchHotkey, RegisteringAnIdAgainReleasesTheEarlierRegistration) {
    ASSERT_TRUE(registerHotkey(host, 2, 119, [] {}, 10086));
    platformFake().calls.clear();
    ASSERT_TRUE(registerHotkey(0x600, 4, 65, [] {}, 10086));
    EXPECT_TRUE(fake::callsInOrder(platformFake().calls, {"unregisterSystemHotkey " + std::to_string(host) + " 10086",
                                                          "registerSystemHotkey 1536 10086 4 65"}))
        << testing::PrintToString(platformFake().calls);
    EXPECT_EQ(processState().host.hotkeyTable.size(), 2u) << "entries are never removed";
}

TEST_F(SwitchHotkey, ThePressedHotkeyTogglesTheMasterSwitch) {
    processState().settings.hotkeyText = "CTRL+F8键";
    processState().effect.masterSwitch = 1;
    setUpSwitchHotkey();
    ASSERT_NE(controlsFake().hotkeyReceiver, nullptr);
    controlsFake().hotkeyReceiver(switchHotkeyId);
    EXPECT_EQ(processState().effect.masterSwitch, 0);
    controlsFake().hotkeyReceiver(switchHotkeyId);
    EXPECT_EQ(processState().effect.masterSwitch, 1);
}

}  // namespace
}  // namespace duskpane
