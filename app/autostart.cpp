#include "app/autostart.h"

namespace duskpane {

void applyAutostart() {}

}  // namespace duskpane
