#include "app/autostart.h"

#include "app/process_state.h"
#include "app/registry_helper.h"
#include "platform/processes.h"

namespace duskpane {

AutostartChange autostartChange(std::int32_t autostartSetting, bool valuePresent) {
    if (autostartSetting == 1 && !valuePresent) return AutostartChange::Write;
    if (autostartSetting == 0 && valuePresent) return AutostartChange::Delete;
    return AutostartChange::None;
}

std::string autostartValueData(const std::string& executablePath) { return "\"" + executablePath + "\""; }

void applyAutostart() {
    const RegistryHelper registry;
    const bool present = registry.valueExists(runKeyPath, autostartValueName);
    switch (autostartChange(processState().settings.autostart, present)) {
    case AutostartChange::Write:
        // The run directory joined with the file name is the module path itself.
        registry.writeTextValue(runKeyPath, autostartValueName, autostartValueData(platform::executablePath()));
        break;
    case AutostartChange::Delete:
        registry.deleteValue(runKeyPath, autostartValueName);
        break;
    case AutostartChange::None:
        break;
    }
}

}  // namespace duskpane
