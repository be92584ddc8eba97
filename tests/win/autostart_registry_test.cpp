#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

#include <string>
#include <utility>

#include "app/host_window.h"
#include "app/autostart.h"
#include "app/process_state.h"
#include "app/registry_helper.h"
#include "platform/processes.h"

namespace duskpane {
namespace {

struct StoredValue {
    bool found = false;
    DWORD type = 0;
    std::string data;
};

StoredValue readValue(HKEY root, const std::string& subKey, const std::string& name, REGSAM view = 0) {
    StoredValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS) return value;
    char buffer[4096];
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type, reinterpret_cast<BYTE*>(buffer), &size) ==
        ERROR_SUCCESS) {
        value.found = true;
        value.data.assign(buffer, size);
    }
    RegCloseKey(key);
    return value;
}

// A key of the test's own under HKEY_CURRENT_USER, removed with everything below it.
class RegistryHelperOnWine : public testing::Test {
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, subKey.c_str()); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, subKey.c_str()); }

    const std::string subKey = "Software\\DuskpaneTest-" + std::to_string(GetCurrentProcessId());
    const std::string path = "HKEY_CURRENT_USER\\" + subKey;
    RegistryHelper registry;
};

TEST_F(RegistryHelperOnWine, WritesAZeroTerminatedTextCreatingTheKeysOnTheWay) {
    const std::string nested = path + "\\晨雾\\Run";
    EXPECT_FALSE(registry.openKeyByPath(nested, false).valid());
    EXPECT_TRUE(registry.writeTextValue(nested, "Duskpane", "\"C:\\工具\\Duskpane.exe\""));
    const StoredValue stored = readValue(HKEY_CURRENT_USER, subKey + "\\晨雾\\Run", "Duskpane");
    ASSERT_TRUE(stored.found);
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored.data, std::string("\"C:\\工具\\Duskpane.exe\"") + '\0') << "text, one zero byte, nothing else";

    EXPECT_TRUE(registry.openKeyByPath("hkey_current_user\\" + subKey + "\\晨雾\\Run", false).valid());
    EXPECT_TRUE(registry.valueExists("Hkey_Current_User\\" + subKey + "\\晨雾\\Run", "Duskpane"));
    EXPECT_FALSE(registry.openKeyByPath("HKCU\\" + subKey, false).valid()) << "abbreviations name no key";
    EXPECT_FALSE(registry.valueExists(nested, "Other"));
}

TEST_F(RegistryHelperOnWine, AValueLongerThanTheQueryBufferCountsAsMissing) {
    ASSERT_TRUE(registry.writeTextValue(path, "fits", std::string(255, 'x')));  // 256 bytes with the zero
    ASSERT_TRUE(registry.writeTextValue(path, "long", std::string(256, 'x')));  // 257 bytes
    EXPECT_TRUE(registry.valueExists(path, "fits"));
    EXPECT_FALSE(registry.valueExists(path, "long"));
}

TEST_F(RegistryHelperOnWine, DeleteRemovesOnlyAPresentValue) {
    ASSERT_TRUE(registry.writeTextValue(path, "Duskpane", "a"));
    ASSERT_TRUE(registry.writeTextValue(path, "Other", "b"));
    EXPECT_TRUE(registry.deleteValue(path, "Duskpane"));
    EXPECT_FALSE(registry.valueExists(path, "Duskpane"));
    EXPECT_TRUE(registry.valueExists(path, "Other"));
    EXPECT_FALSE(registry.deleteValue(path, "Duskpane")) << "already gone";
    EXPECT_FALSE(registry.deleteValue(path + "\\missing", "Other")) << "no such key";
}

// Gives a key a protected DACL from SDDL, as an administrator would.
bool setKeyAccess(const std::string& subKey, const char* sddl, HKEY root = HKEY_CURRENT_USER) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr)) {
        return false;
    }
    HKEY key = nullptr;
    bool done = RegOpenKeyExA(root, subKey.c_str(), 0, WRITE_DAC, &key) == ERROR_SUCCESS;
    if (done) {
        done = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    LocalFree(descriptor);
    return done;
}

TEST_F(RegistryHelperOnWine, AKeyThatMayOnlyBeReadRefusesWritesQuietly) {
    // What HKEY_LOCAL_MACHINE is to a user without administrator rights.
    ASSERT_TRUE(registry.writeTextValue(path, "Duskpane", "old"));
    ASSERT_TRUE(setKeyAccess(subKey, "D:P(A;;KR;;;WD)"));
    EXPECT_TRUE(registry.valueExists(path, "Duskpane"));
    EXPECT_FALSE(registry.writeTextValue(path, "Duskpane", "new"));
    EXPECT_FALSE(registry.writeTextValue(path, "Other", "new"));
    EXPECT_FALSE(registry.deleteValue(path, "Duskpane"));
    EXPECT_EQ(readValue(HKEY_CURRENT_USER, subKey, "Duskpane").data, std::string("old") + '\0');
    EXPECT_FALSE(readValue(HKEY_CURRENT_USER, subKey, "Other").found);
    ASSERT_TRUE(setKeyAccess(subKey, "D:(A;;KA;;;WD)")) << "the key must be removable afterwards";
}

constexpr const char* runSubKey = "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* userRunSubKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Watches the Run key for any value being set or deleted, even to the same data.
class RunKeyWatch {
public:
    RunKeyWatch() {
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, runSubKey, 0, KEY_NOTIFY, &key_);
        event_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        watching_ = key_ && event_ &&
                    RegNotifyChangeKeyValue(key_, FALSE, REG_NOTIFY_CHANGE_LAST_SET, event_, TRUE) == ERROR_SUCCESS;
    }
    ~RunKeyWatch() {
        if (key_) RegCloseKey(key_);
        if (event_) CloseHandle(event_);
    }
    RunKeyWatch(const RunKeyWatch&) = delete;
    RunKeyWatch& operator=(const RunKeyWatch&) = delete;

    bool watching() const { return watching_; }
    // Notifications arrive on the system's own time: allow it a moment.
    bool changed() const { return WaitForSingleObject(event_, 500) == WAIT_OBJECT_0; }

private:
    HKEY key_ = nullptr;
    HANDLE event_ = nullptr;
    bool watching_ = false;
};

// The prefix's real Run key; the value is removed before and after each test.
class AutostartOnWine : public testing::Test {
protected:
    void SetUp() override {
        createProcessState("C:\\unused");
        removeValue();
    }
    void TearDown() override { removeValue(); }

    static void removeValue() {
        for (const auto& [root, subKey] : {std::pair{HKEY_LOCAL_MACHINE, runSubKey}, std::pair{HKEY_CURRENT_USER, userRunSubKey}}) {
            HKEY key = nullptr;
            if (RegOpenKeyExA(root, subKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
                RegDeleteValueA(key, "Duskpane");
                RegCloseKey(key);
            }
        }
    }
    static void storeValue(const std::string& text) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, runSubKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "Duskpane", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }
    static StoredValue stored() { return readValue(HKEY_LOCAL_MACHINE, runSubKey, "Duskpane"); }

    // Runs the routine as a start with this setting would.
    static void startWith(std::int32_t setting) {
        processState().settings.autostart = setting;
        applyAutostart();
    }
};

TEST_F(AutostartOnWine, OneWritesTheQuotedPathOnceIntoTheRunKeyWindowsReads) {
    startWith(1);
    const std::string expected = "\"" + platform::executablePath() + "\"";
    const StoredValue value = stored();
    ASSERT_TRUE(value.found);
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.data, expected + '\0');

    // A 32-bit program on 64-bit Windows: the value is in the 32-bit view's
    // Run key, whichever way that key is named.
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    if (wow64) {
        EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, runSubKey, "Duskpane", KEY_WOW64_64KEY).data, expected + '\0');
        EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Duskpane",
                            KEY_WOW64_32KEY)
                      .data,
                  expected + '\0');
    }

    RunKeyWatch watch;
    ASSERT_TRUE(watch.watching());
    startWith(1);  // the next start finds the value and writes nothing
    // Wine's registry ignores a write of identical data, so there this watch
    // cannot see a rewrite; Windows reports it. The unit tests check the calls.
    EXPECT_FALSE(watch.changed());
    EXPECT_EQ(stored().data, expected + '\0');
}

TEST_F(AutostartOnWine, APresentValueIsKeptUnlessTheSettingIsZero) {
    storeValue("\"D:\\旧\\Duskpane.exe\"");
    for (const std::int32_t setting : {1, 2}) {
        startWith(setting);
        EXPECT_EQ(stored().data, std::string("\"D:\\旧\\Duskpane.exe\"") + '\0') << setting;
    }
    startWith(0);
    EXPECT_FALSE(stored().found);
}

TEST_F(AutostartOnWine, WithoutAValueZeroAndTwoChangeNothing) {
    storeValue("x");  // the key exists, as on any 64-bit Windows
    removeValue();
    RunKeyWatch watch;
    ASSERT_TRUE(watch.watching());
    for (const std::int32_t setting : {0, 2}) {
        startWith(setting);
        EXPECT_FALSE(stored().found) << setting;
    }
    EXPECT_FALSE(watch.changed());
}

// What a user without administrator rights, or an administrator under UAC,
// meets: the machine's Run key may be read, not changed. The value goes to
// the current user's Run key, and 0 takes it away from there.
TEST_F(AutostartOnWine, AMachineKeyThatMayOnlyBeReadSendsTheValueToTheCurrentUser) {
    storeValue("x");  // the key exists, as on any 64-bit Windows
    removeValue();
    ASSERT_TRUE(setKeyAccess(runSubKey, "D:P(A;;KR;;;WD)", HKEY_LOCAL_MACHINE));
    startWith(1);
    const StoredValue user = readValue(HKEY_CURRENT_USER, userRunSubKey, "Duskpane");
    const bool machineFound = stored().found;
    startWith(1);  // the next start finds it under the current user and writes nothing
    const StoredValue userAfterNextStart = readValue(HKEY_CURRENT_USER, userRunSubKey, "Duskpane");
    startWith(0);
    const bool userFoundAfterZero = readValue(HKEY_CURRENT_USER, userRunSubKey, "Duskpane").found;
    ASSERT_TRUE(setKeyAccess(runSubKey, "D:(A;;KA;;;WD)", HKEY_LOCAL_MACHINE)) << "the key must be writable again";

    EXPECT_FALSE(machineFound);
    ASSERT_TRUE(user.found);
    EXPECT_EQ(user.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(user.data, "\"" + platform::executablePath() + "\"" + '\0');
    EXPECT_EQ(userAfterNextStart.data, user.data);
    EXPECT_FALSE(userFoundAfterZero);
}

}  // namespace
}  // namespace duskpane
