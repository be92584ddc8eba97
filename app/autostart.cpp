#include "app/autostart.h"

#include "app/registry_helper.h"
#include "platform/processes.h"

namespace duskpane {

AutostartChange autostartChange(std::int32_t autostartSetting, bool valuePresent) {
    if (autostartSetting == 1 && !valuePresent) return AutostartChange::Write;
    if (autostartSetting == 0 && valuePresent) return AutostartChange::Delete;
    return AutostartChange::None;
}

std::string autostartValueData(const std::string& executablePath) { return "\"" + executablePath + "\""; }

void applyAutostart(std::int32_t autostartSetting) {
    const RegistryHelper registry;
    const bool inMachineKey = registry.valueExists(runKeyPath, autostartValueName);
    const bool inUserKey = registry.valueExists(userRunKeyPath, autostartValueName);
    switch (autostartChange(autostartSetting, inMachineKey || inUserKey)) {
    case AutostartChange::Write: {
        // The run directory joined with the file name is the module path itself.
        const std::string data = autostartValueData(platform::executablePath());
        // The program asks for no elevation: without administrator rights, and
        // under UAC for an administrator too, the machine's key refuses it.
        if (!registry.writeTextValue(runKeyPath, autostartValueName, data)) {
            registry.writeTextValue(userRunKeyPath, autostartValueName, data);
        }
        break;
    }
    case AutostartChange::Delete:
        if (inMachineKey) registry.deleteValue(runKeyPath, autostartValueName);
        if (inUserKey) registry.deleteValue(userRunKeyPath, autostartValueName);
        break;
    case AutostartChange::None:
        break;
    }
}

}  // namespace duskpane
