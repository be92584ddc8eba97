#include "focus/geometry.h"

#include "app/process_state.h"

namespace duskpane {

void reloadEffect() { processState().effect.masterSwitch = 1; }

}  // namespace duskpane
