#include "focus/geometry.h"

#include "app/process_state.h"

namespace duskpane {

void reloadEffect() {
    ProcessState& state = processState();
    state.effect.masterSwitch = 1;
    state.host.switchCommandCaption = "临时禁用";
}

}  // namespace duskpane
