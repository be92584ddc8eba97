/*
 * Holds the process-wide state; resetting assigns over the same object, so references from
 * processState() stay valid.
 */
#include "app/process_state.h"

namespace duskpane {

namespace {
ProcessState state;
}

ProcessState& processState() { return state; }

void createProcessState(const std::string& runDirectory) {
    state = ProcessState{};
    state.runDirectory = runDirectory;
}

void releaseProcessState() { state = ProcessState{}; }

}  // namespace duskpane
