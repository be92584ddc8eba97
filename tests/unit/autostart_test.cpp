/*
 * Checks how the autostart setting becomes a value in the machine's or the current user's Run key,
 * against a fake registry. The decision and the quoted path are tested first as plain functions.
 * The fixture then runs applyAutostart, which looks in both keys, writes to the machine's first
 * and to the user's if that is refused, and deletes from both. The fake's keys show the outcome
 * and the recorded calls show what was tried, so the calls are cleared before a second run is
 * judged.
 */
#include <gtest/gtest.h>

#include "app/host_window.h"
#include "app/autostart.h"
#include "app/process_state.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/processes_fake.h"
#include "tests/unit/fake/registry_fake.h"

namespace duskpane {
namespace {

using fake::processesFake;
using fake::recordedCalls;
using fake::registryFake;
using fake::registryKeyName;
using platform::RegistryRoot;

// These names index the fake's key map, so root and path must match what applyAutostart opens. The
// machine's path names the 32-bit view of the registry outright.
const std::string runKey = registryKeyName(RegistryRoot::LocalMachine,
                                           "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run");
const std::string userRunKey =
    registryKeyName(RegistryRoot::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run");

// Covers 0 and 1 with the value present and absent, and one setting on either side of them, which
// must leave the registry alone in both states.
TEST(AutostartChange, OnlyOneAndMissingWritesAndOnlyZeroAndPresentDeletes) {
    const struct {
        std::int32_t setting;
        bool present;
        AutostartChange change;
    } cases[] = {
        {1, false, AutostartChange::Write},  {1, true, AutostartChange::None},
        {0, true, AutostartChange::Delete},  {0, false, AutostartChange::None},
        {2, false, AutostartChange::None},   {2, true, AutostartChange::None},
        {-1, false, AutostartChange::None},  {-1, true, AutostartChange::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(autostartChange(c.setting, c.present), c.change) << c.setting << " " << c.present;
    }
}

// Windows runs the value as a command line, so a path with a space, as in the second case, needs
// the quotes to stay one program name.
TEST(AutostartValueData, IsTheFullPathInDoubleQuotesWithoutArguments) {
    EXPECT_EQ(autostartValueData("C:\\Tools\\Duskpane.exe"), "\"C:\\Tools\\Duskpane.exe\"");
    EXPECT_EQ(autostartValueData("D:\\晨雾 小筑\\Duskpane.exe"), "\"D:\\晨雾 小筑\\Duskpane.exe\"");
}

class Autostart : public testing::Test {
protected:
    // Also called by hand from a test that loops over cases. The path holds a space and non-ASCII
    // characters, so the tests that write the value cover both.
    void SetUp() override {
        fake::resetAllFakes();
        releaseProcessState();
        processesFake().executablePath = "C:\\Program Files\\晨雾\\Duskpane.exe";
    }
    // Runs after each test of the fixture, so a path through applyAutostart that forgets to close
    // a key fails even where the test itself looks only at values.
    void TearDown() override { EXPECT_TRUE(registryFake().openKeys.empty()) << "a key was left open"; }

    // Counts deletions as well as writes, so false means no value was touched.
    bool setValueCalled() const {
        for (const auto& call : recordedCalls()) {
            // rfind with position 0 is a prefix test; the recorded call carries its arguments
            // after the name.
            if (call.rfind("setRegistryTextValue", 0) == 0 || call.rfind("deleteRegistryValue", 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(Autostart, OneWritesTheQuotedPathIntoTheRunKeyOnce) {
    processState().settings.autostart = 1;
    applyAutostart();
    // The stored data includes its terminating zero, which has to be added by hand because a
    // std::string made from a literal leaves it out.
    EXPECT_EQ(registryFake().keys[runKey]["Duskpane"],
              std::string("\"C:\\Program Files\\晨雾\\Duskpane.exe\"") + '\0');

    // Without this the write of the first run would still be in the list and the check below would
    // fail.
    recordedCalls().clear();
    applyAutostart();  // the next start
    EXPECT_FALSE(setValueCalled()) << testing::PrintToString(recordedCalls());
}

TEST_F(Autostart, APresentValueIsNeverRewrittenAndZeroDeletesIt) {
    // The old path differs from the running program's, so a rewrite would show in the data as well
    // as in the calls.
    registryFake().keys[runKey]["Duskpane"] = std::string("\"D:\\Old\\Duskpane.exe\"") + '\0';
    registryFake().keys[runKey]["Other"] = "x";
    for (const std::int32_t setting : {1, 2, 7}) {
        processState().settings.autostart = setting;
        applyAutostart();
        EXPECT_EQ(registryFake().keys[runKey]["Duskpane"], std::string("\"D:\\Old\\Duskpane.exe\"") + '\0') << setting;
        EXPECT_FALSE(setValueCalled()) << setting;
    }

    processState().settings.autostart = 0;
    applyAutostart();
    EXPECT_EQ(registryFake().keys[runKey].count("Duskpane"), 0u);
    EXPECT_EQ(registryFake().keys[runKey].count("Other"), 1u) << "only our value goes";
}

TEST_F(Autostart, WithoutAValueOnlyOneChangesAnything) {
    for (const std::int32_t setting : {0, 2, -1}) {
        processState().settings.autostart = setting;
        applyAutostart();
        EXPECT_FALSE(setValueCalled()) << setting;
        // Uses count, since operator[] would create the very entry whose absence is checked. Not
        // even an empty key may be left behind.
        EXPECT_EQ(registryFake().keys.count(runKey), 0u) << setting;
    }
}

TEST_F(Autostart, OneWritesNothingUnderTheCurrentUserWhenTheMachineTakesTheValue) {
    processState().settings.autostart = 1;
    applyAutostart();
    EXPECT_EQ(registryFake().keys[runKey].count("Duskpane"), 1u);
    EXPECT_EQ(registryFake().keys.count(userRunKey), 0u);
}

// Without administrator rights, or as an administrator under UAC, the
// machine's Run key can be read but not changed.
TEST_F(Autostart, WhereTheMachineRefusesTheValueItGoesUnderTheCurrentUser) {
    // The key can still be read; only changes to it are refused.
    registryFake().readOnlyKeys.insert(runKey);
    processState().settings.autostart = 1;
    applyAutostart();
    EXPECT_EQ(registryFake().keys[runKey].count("Duskpane"), 0u);
    EXPECT_EQ(registryFake().keys[userRunKey]["Duskpane"],
              std::string("\"C:\\Program Files\\晨雾\\Duskpane.exe\"") + '\0');
    // The machine's key must be tried up to the refused write before the user's key is touched.
    // The \\0 in a recorded call is the terminating zero spelled out.
    EXPECT_TRUE(fake::callsInOrder(
        recordedCalls(),
        {"createRegistryKey LocalMachine SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run",
         "setRegistryTextValue Duskpane \"C:\\Program Files\\晨雾\\Duskpane.exe\"\\0",
         "createRegistryKey CurrentUser Software\\Microsoft\\Windows\\CurrentVersion\\Run",
         "setRegistryTextValue Duskpane \"C:\\Program Files\\晨雾\\Duskpane.exe\"\\0"}))
        << testing::PrintToString(recordedCalls());

    recordedCalls().clear();
    applyAutostart();  // the next start finds the user's value
    EXPECT_FALSE(setValueCalled()) << testing::PrintToString(recordedCalls());

    // The machine's key is still read-only here, which must not keep the user's value from being
    // deleted.
    processState().settings.autostart = 0;
    applyAutostart();
    EXPECT_EQ(registryFake().keys[userRunKey].count("Duskpane"), 0u);
}

// A value in either key counts as there; 0 deletes it wherever it is and
// may be deleted.
TEST_F(Autostart, AValueInEitherKeyCountsAndZeroDeletesItFromBoth) {
    const std::string old = std::string("\"D:\\Old\\Duskpane.exe\"") + '\0';
    const struct {
        bool inMachine, inUser, machineReadOnly;
    } cases[] = {
        {false, true, false}, {true, false, false}, {true, true, false}, {true, true, true}, {false, true, true},
    };
    for (const auto& c : cases) {
        // The framework calls SetUp once per test, so each further case needs its own call to
        // start from an empty registry.
        SetUp();
        if (c.inMachine) registryFake().keys[runKey]["Duskpane"] = old;
        if (c.inUser) registryFake().keys[userRunKey]["Duskpane"] = old;
        if (c.machineReadOnly) registryFake().readOnlyKeys.insert(runKey);
        const std::string label = std::string("machine ") + (c.inMachine ? "has" : "lacks") + ", user " +
                                  (c.inUser ? "has" : "lacks") + (c.machineReadOnly ? ", machine read-only" : "");

        // Runs before the deletion because it must change nothing: the case reaches setting 0 with
        // the same values it was given.
        processState().settings.autostart = 1;
        applyAutostart();
        EXPECT_FALSE(setValueCalled()) << label;

        processState().settings.autostart = 0;
        applyAutostart();
        EXPECT_EQ(registryFake().keys[userRunKey].count("Duskpane"), 0u) << label;
        // Only a machine value that may not be deleted stays. With both present and the machine
        // read-only, the machine keeps 1 and the user has 0, so a refused deletion does not stop
        // the other one.
        EXPECT_EQ(registryFake().keys[runKey].count("Duskpane"), c.inMachine && c.machineReadOnly ? 1u : 0u) << label;
    }
}

TEST_F(Autostart, AWriteRefusedEverywhereIsLeftAtThat) {
    registryFake().writesFail = true;
    processState().settings.autostart = 1;
    applyAutostart();
    EXPECT_EQ(registryFake().keys[runKey].count("Duskpane"), 0u);
    EXPECT_EQ(registryFake().keys[userRunKey].count("Duskpane"), 0u);
    // No retry beyond the two keys, no message.
    EXPECT_EQ(recordedCalls(),
              (std::vector<std::string>{
                  "openRegistryKey LocalMachine SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run",
                  "openRegistryKey CurrentUser Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                  "createRegistryKey LocalMachine SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run",
                  "setRegistryTextValue Duskpane \"C:\\Program Files\\晨雾\\Duskpane.exe\"\\0",
                  "closeRegistryKey",
                  "createRegistryKey CurrentUser Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                  "setRegistryTextValue Duskpane \"C:\\Program Files\\晨雾\\Duskpane.exe\"\\0",
                  "closeRegistryKey",
              }));
}

}  // namespace
}  // namespace duskpane
