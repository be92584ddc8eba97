#pragma once
#include <cstdint>
#include <string>

namespace duskpane {

// The Run key of the 32-bit registry view on 64-bit Windows, named as such on purpose.
inline constexpr const char* runKeyPath =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* autostartValueName = "Duskpane";

enum class AutostartChange { None, Write, Delete };

// What the setting "开机启动" asks of the Run value: add it when 1 and missing,
// delete it when 0 and present. A present value is never rewritten, even when
// it names another path; any other setting leaves the registry alone.
AutostartChange autostartChange(std::int32_t autostartSetting, bool valuePresent);
// The executable's full path in double quotes, without arguments.
std::string autostartValueData(const std::string& executablePath);

// Makes the start-at-log-on registry value match the setting. Writing under
// HKEY_LOCAL_MACHINE needs administrator rights; without them the change
// fails and the program runs on as if nothing had been asked.
void applyAutostart();

}  // namespace duskpane
