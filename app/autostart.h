#pragma once

namespace duskpane {

// Makes the start-at-log-on registry value match the setting.
void applyAutostart();

}  // namespace duskpane
