#include "app/process_state.h"

namespace duskpane {

namespace {
ProcessState state;
}

ProcessState& processState() { return state; }

FocusSettings focusSettingsOf(const Settings& settings) {
    return FocusSettings{settings.effectMode,    settings.switchDelay,  settings.flashWindow,   settings.flashTaskbar,
                         settings.exclusionMode, settings.processList, settings.debugParameter};
}

MaskSettings maskSettingsOf(const Settings& settings) {
    return MaskSettings{settings.effectMode, settings.backgroundColour, settings.opacity, settings.backgroundImage};
}

void createProcessState(const std::string& runDirectory) {
    state = ProcessState{};
    state.runDirectory = runDirectory;
}

void releaseProcessState() { state = ProcessState{}; }

}  // namespace duskpane
