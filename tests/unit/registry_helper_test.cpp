/*
 * Tests how full registry paths are split into a root and a subkey, and how RegistryHelper opens,
 * queries, writes and deletes through them. The calls go to a fake that records them as text, so
 * the tests check results, stored bytes and the order of calls together. Each fixture test starts
 * from reset fakes and ends with a check that no key is still open, which also covers the calls
 * that fail halfway.
 */
#include <gtest/gtest.h>

#include "app/registry_helper.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/registry_fake.h"

namespace duskpane {
namespace {

using fake::recordedCalls;
using fake::registryFake;
using fake::registryKeyName;
using platform::RegistryRoot;

TEST(RegistryLocation, TheRootNameBeforeTheFirstBackslashIsComparedInCapitals) {
    const struct {
        const char* path;
        std::optional<RegistryLocation> location;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\x", RegistryLocation{RegistryRoot::LocalMachine, "SOFTWARE\\x"}},
        {"hkey_local_machine\\SOFTWARE\\x", RegistryLocation{RegistryRoot::LocalMachine, "SOFTWARE\\x"}},
        {"Hkey_Classes_Root\\.ini", RegistryLocation{RegistryRoot::ClassesRoot, ".ini"}},
        {"HKEY_CURRENT_USER\\Software\\晨雾\\a", RegistryLocation{RegistryRoot::CurrentUser, "Software\\晨雾\\a"}},
        {"HKEY_USERS\\", RegistryLocation{RegistryRoot::Users, ""}},
        {"HKEY_CURRENT_CONFIG\\\\x", RegistryLocation{RegistryRoot::CurrentConfig, "\\x"}},
        {"HKLM\\SOFTWARE\\x", std::nullopt},  // only the full names are known
        {"HKEY_CURRENT_USER", std::nullopt},   // no backslash, no root name
        {" HKEY_CURRENT_USER\\x", std::nullopt},
        {"HKEY_CURRENT_USER/Software", std::nullopt},
        {"\\HKEY_CURRENT_USER\\x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(registryLocationOf(c.path), c.location) << c.path;
}

class RegistryHelperTest : public testing::Test {
protected:
    void SetUp() override {
        fake::resetAllFakes();
    }
    // The registry member is still alive here, since the fixture is destroyed after TearDown, so a
    // key must have been closed by the call or handle that opened it.
    void TearDown() override { EXPECT_TRUE(registryFake().openKeys.empty()) << "a key was left open"; }

    const std::vector<std::string>& calls() const { return recordedCalls(); }
    RegistryHelper registry;
};

TEST_F(RegistryHelperTest, OpeningCreatesOnlyWhenAsked) {
    EXPECT_FALSE(registry.openKeyByPath("HKEY_CURRENT_USER\\Software\\x", false).valid());
    EXPECT_EQ(registryFake().keys.count(registryKeyName(RegistryRoot::CurrentUser, "Software\\x")), 0u);
    EXPECT_TRUE(registry.openKeyByPath("HKEY_CURRENT_USER\\Software\\x", true).valid());
    EXPECT_TRUE(registry.openKeyByPath("HKEY_CURRENT_USER\\Software\\x", false).valid());
    EXPECT_FALSE(registry.openKeyByPath("HKLM\\Software\\x", true).valid());
    // The returned key is a temporary, so it closes at the end of its statement. A failed open has
    // nothing to close, which is why the log holds two closes for the three calls that reached the
    // registry.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "openRegistryKey CurrentUser Software\\x",
                           "createRegistryKey CurrentUser Software\\x",
                           "closeRegistryKey",
                           "openRegistryKey CurrentUser Software\\x",
                           "closeRegistryKey",
                       }))
        << "an unknown root reaches no registry call";
}

TEST_F(RegistryHelperTest, ValueExistsQueriesWithA256ByteBufferAndClosesTheKey) {
    registryFake().keys[registryKeyName(RegistryRoot::LocalMachine, "SOFTWARE\\Run")]["Duskpane"] = "\"C:\\a.exe\"";
    EXPECT_TRUE(registry.valueExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Run", "Duskpane"));
    EXPECT_FALSE(registry.valueExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Run", "Other"));
    EXPECT_FALSE(registry.valueExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing", "Duskpane"));
    // The missing key is tried once but not queried or closed, so the last check leaves a single
    // line.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "openRegistryKey LocalMachine SOFTWARE\\Run",
                           "queryRegistryValue Duskpane 256",
                           "closeRegistryKey",
                           "openRegistryKey LocalMachine SOFTWARE\\Run",
                           "queryRegistryValue Other 256",
                           "closeRegistryKey",
                           "openRegistryKey LocalMachine SOFTWARE\\Missing",
                       }));
}

TEST_F(RegistryHelperTest, WriteStoresTheTextWithItsZeroCreatingTheKey) {
    EXPECT_TRUE(registry.writeTextValue("HKEY_CURRENT_USER\\Software\\新\\Run", "Duskpane", "\"C:\\工具\\a.exe\""));
    // The terminating zero is part of the stored data, so the expected string has it appended by
    // hand; a bare literal would stop short of it.
    EXPECT_EQ(registryFake().keys[registryKeyName(RegistryRoot::CurrentUser, "Software\\新\\Run")]["Duskpane"],
              std::string("\"C:\\工具\\a.exe\"") + '\0');
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "createRegistryKey CurrentUser Software\\新\\Run",
                           "setRegistryTextValue Duskpane \"C:\\工具\\a.exe\"\\0",
                           "closeRegistryKey",
                       }));
}

TEST_F(RegistryHelperTest, FailuresAreReportedAsFalseAndLeaveNoKeyOpen) {
    const std::string path = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Run";
    EXPECT_FALSE(registry.writeTextValue("HKLM\\SOFTWARE\\Run", "Duskpane", "x"));
    EXPECT_FALSE(registry.deleteValue(path, "Duskpane")) << "no such key";

    registryFake().keys[registryKeyName(RegistryRoot::LocalMachine, "SOFTWARE\\Run")]["Duskpane"] = "x";
    registryFake().writesFail = true;  // a user without administrator rights
    EXPECT_FALSE(registry.writeTextValue(path, "Duskpane", "y"));
    EXPECT_FALSE(registry.deleteValue(path, "Duskpane"));
    // writesFail stops writing and deleting but not reading, so valueExists can show that the old
    // value survived both attempts.
    EXPECT_TRUE(registry.valueExists(path, "Duskpane"));

    registryFake().writesFail = false;
    EXPECT_TRUE(registry.deleteValue(path, "Duskpane"));
    EXPECT_FALSE(registry.valueExists(path, "Duskpane"));
}

}  // namespace
}  // namespace duskpane
