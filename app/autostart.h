#pragma once
#include <cstdint>
#include <string>

namespace duskpane {

// The Run key of the 32-bit registry view on 64-bit Windows, named as such on purpose.
inline constexpr const char* runKeyPath =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
// The current user's Run key: writable without administrator rights, and one
// key for 32-bit and 64-bit programs alike.
inline constexpr const char* userRunKeyPath = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* autostartValueName = "Duskpane";

enum class AutostartChange { None, Write, Delete };

// What the setting "开机启动" asks of the Run value: add it when 1 and missing,
// delete it when 0 and present (in either Run key). A present value is never
// rewritten, even when it names another path; any other setting leaves the
// registry alone.
AutostartChange autostartChange(std::int32_t autostartSetting, bool valuePresent);
// The executable's full path in double quotes, without arguments.
std::string autostartValueData(const std::string& executablePath);

// Makes the start-at-log-on registry value match the setting. The value goes
// under HKEY_LOCAL_MACHINE where it can, and under HKEY_CURRENT_USER where
// that needs administrator rights the program lacks; 0 deletes it from both
// keys, as far as the rights allow. Nothing is said of a failure.
void applyAutostart(std::int32_t autostartSetting);

}  // namespace duskpane
