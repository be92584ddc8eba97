/*
 * Runs the real program with 开机启动 set to 1 or 0 and, once it has quit, reads what it left in the
 * registry's Run keys. The first test covers a machine key that can be written, the second one
 * that refuses, where the value goes to the user's key instead. Both end by checking that 0
 * removes the value again.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <string>

#include "tests/e2e/program_under_test.h"

namespace duskpane::e2e {
namespace {

struct RunValue {
    bool found = false;
    DWORD type = 0;
    std::string data;
};

// On 64-bit Windows a 32-bit program's writes to the machine's SOFTWARE key land under
// Wow6432Node, so the path names it outright. The user's Run key has no such split.
constexpr const char* machineRunKey = "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* userRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// found stays false when the key or the value is missing, and also when the data exceeds the
// buffer.
RunValue readRunValue(HKEY root = HKEY_LOCAL_MACHINE, const char* subKey = machineRunKey) {
    RunValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return value;
    char buffer[1024];
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(key, "Duskpane", nullptr, &value.type, reinterpret_cast<BYTE*>(buffer), &size) ==
        ERROR_SUCCESS) {
        value.found = true;
        // size includes the terminating null if one was stored, which is why the expected strings
        // end in '\0'.
        value.data.assign(buffer, size);
    }
    RegCloseKey(key);
    return value;
}

// Starts the program with this value of "开机启动", waits until it runs, and quits it.
void runOnceWithAutostart(ProgramUnderTest& program, const char* setting) {
    program.writeSettings(std::string("[配置项目]\r\n背景效果=0\r\n托盘图标=0\r\n开机启动=") + setting + "\r\n");
    ASSERT_TRUE(program.start()) << "could not start Duskpane.exe from " << program.folder();
    HWND host = program.waitForHostWindow();
    ASSERT_NE(host, nullptr) << "waited 15 s for the host window";
    PostMessageA(host, WM_CLOSE, 0, 0);
    DWORD exitCode = 1234;
    // Once the process has ended it can no longer change the registry, so the checks that follow
    // see its final state.
    ASSERT_TRUE(program.waitForExit(10000, exitCode)) << "waited 10 s for the program to end";
}

TEST(AutostartE2E, OneWritesTheQuotedPathAnotherCopyKeepsItAndZeroDeletesIt) {
    ASSERT_FALSE(readRunValue().found) << "a fresh prefix has no value";
    ProgramUnderTest first;
    runOnceWithAutostart(first, "1");
    const std::string firstValue = "\"" + first.fileInFolder("Duskpane.exe") + "\"" + '\0';
    const RunValue value = readRunValue();
    ASSERT_TRUE(value.found);
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.data, firstValue);
    EXPECT_FALSE(readRunValue(HKEY_CURRENT_USER, userRunKey).found) << "the machine took the value";

    ProgramUnderTest moved;  // the program in another folder: the present value is not rewritten
    runOnceWithAutostart(moved, "1");
    EXPECT_EQ(readRunValue().data, firstValue);

    // The value still names the first copy's path, so this also shows that deleting does not
    // depend on whose path is stored.
    runOnceWithAutostart(moved, "0");
    EXPECT_FALSE(readRunValue().found);
}

// Gives the machine's Run key a DACL that lets everyone read it and nobody
// change it: what a user without administrator rights, or an administrator
// under UAC, meets. The prefix is this test's own.
bool makeMachineRunKeyReadOnly() {
    HKEY key = nullptr;
    // Creates the key if it is absent; WRITE_DAC is the right that replacing the DACL needs.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, machineRunKey, 0, nullptr, 0, WRITE_DAC, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // P keeps out entries inherited from the parent key, which could grant writing; the single
    // entry allows key read (KR) to everyone (WD).
    bool done = ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;KR;;;WD)", SDDL_REVISION_1, &descriptor,
                                                                     nullptr) != FALSE;
    if (done) done = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    // LocalFree accepts the null left by a failed conversion.
    LocalFree(descriptor);
    RegCloseKey(key);
    return done;
}

TEST(AutostartE2E, WhereTheMachineRefusesTheValueOneWritesItForTheUserAndZeroRemovesIt) {
    ASSERT_TRUE(makeMachineRunKeyReadOnly());
    ProgramUnderTest program;
    runOnceWithAutostart(program, "1");
    EXPECT_FALSE(readRunValue().found);
    const RunValue value = readRunValue(HKEY_CURRENT_USER, userRunKey);
    ASSERT_TRUE(value.found) << "no value under HKEY_CURRENT_USER\\" << userRunKey;
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.data, "\"" + program.fileInFolder("Duskpane.exe") + "\"" + '\0');

    // The machine's key still refuses changes here, so the removal has to reach the user's key.
    runOnceWithAutostart(program, "0");
    EXPECT_FALSE(readRunValue(HKEY_CURRENT_USER, userRunKey).found);
}

}  // namespace
}  // namespace duskpane::e2e
