#include "app/process_state.h"

namespace duskpane {

namespace {
ProcessState state;
}

ProcessState& processState() { return state; }

FocusSettings focusSettingsOf(const Settings& settings) {
    return FocusSettings{settings.switchDelay,   settings.flashWindow, settings.flashTaskbar,
                         settings.exclusionMode, settings.processList, settings.debugParameter,
                         settings.maskedScreens};
}

EffectSettings effectSettingsOf(const Settings& settings) {
    return EffectSettings{settings.effectMode, settings.backgroundColour, settings.backgroundImage, settings.opacity,
                          settings.taskbarAutoHide == 1, settings.maskedScreens, settings.pictureFit};
}

void createProcessState(const std::string& runDirectory) {
    state = ProcessState{};
    state.runDirectory = runDirectory;
}

void releaseProcessState() { state = ProcessState{}; }

}  // namespace duskpane
