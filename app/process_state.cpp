#include "app/process_state.h"

namespace duskpane {

namespace {
ProcessState state;
}

ProcessState& processState() { return state; }

MaskSettings maskSettingsOf(const Settings& settings) {
    return MaskSettings{settings.effectMode, settings.backgroundColour, settings.opacity, settings.backgroundImage};
}

void createProcessState(const std::string& runDirectory) {
    state = ProcessState{};
    state.runDirectory = runDirectory;
}

void releaseProcessState() { state = ProcessState{}; }

}  // namespace duskpane
