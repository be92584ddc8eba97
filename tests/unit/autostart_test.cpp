#include <gtest/gtest.h>

#include "app/autostart.h"
#include "app/process_state.h"
#include "tests/unit/fake/fake_platform.h"
#include "tests/unit/fake/registry_fake.h"

namespace duskpane {
namespace {

using fake::platformFake;
using fake::registryFake;
using fake::registryKeyName;
using platform::RegistryRoot;

const std::string runKey = registryKeyName(RegistryRoot::LocalMachine,
                                           "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run");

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

TEST(AutostartValueData, IsTheFullPathInDoubleQuotesWithoutArguments) {
    EXPECT_EQ(autostartValueData("C:\\Tools\\Duskpane.exe"), "\"C:\\Tools\\Duskpane.exe\"");
    EXPECT_EQ(autostartValueData("D:\\晨雾 小筑\\Duskpane.exe"), "\"D:\\晨雾 小筑\\Duskpane.exe\"");
}

class Autostart : public testing::Test {
protected:
    void SetUp() override {
        fake::resetPlatformFake();
        fake::resetRegistryFake();
        releaseProcessState();
        platformFake().executablePath = "C:\\Program Files\\晨雾\\Duskpane.exe";
    }
    void TearDown() override { EXPECT_TRUE(registryFake().openKeys.empty()) << "a key was left open"; }

    bool setValueCalled() const {
        for (const auto& call : platformFake().calls) {
            if (call.rfind("setRegistryTextValue", 0) == 0 || call.rfind("deleteRegistryValue", 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(Autostart, OneWritesTheQuotedPathIntoTheRunKeyOnce) {
    processState().settings.autostart = 1;
    applyAutostart();
    EXPECT_EQ(registryFake().keys[runKey]["Duskpane"],
              std::string("\"C:\\Program Files\\晨雾\\Duskpane.exe\"") + '\0');

    platformFake().calls.clear();
    applyAutostart();  // the next start
    EXPECT_FALSE(setValueCalled()) << testing::PrintToString(platformFake().calls);
}

TEST_F(Autostart, APresentValueIsNeverRewrittenAndZeroDeletesIt) {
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
        EXPECT_EQ(registryFake().keys.count(runKey), 0u) << setting;
    }
}

TEST_F(Autostart, AFailedWriteIsLeftAtThat) {
    registryFake().writesFail = true;  // HKEY_LOCAL_MACHINE without administrator rights
    processState().settings.autostart = 1;
    applyAutostart();
    EXPECT_EQ(registryFake().keys[runKey].count("Duskpane"), 0u);
    // No retry, no other place, no message.
    EXPECT_EQ(platformFake().calls,
              (std::vector<std::string>{
                  "openRegistryKey LocalMachine SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run",
                  "createRegistryKey LocalMachine SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run",
                  "setRegistryTextValue Duskpane \"C:\\Program Files\\晨雾\\Duskpane.exe\"\\0",
                  "closeRegistryKey",
              }));
}

}  // namespace
}  // namespace duskpane
