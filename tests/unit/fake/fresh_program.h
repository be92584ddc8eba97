#pragma once
// The start of a test that runs the program whole (start-up, handlers,
// rebuilds) against the fakes: every fake as new, no process state left from
// the test before, and a settings file that asks for the plain mask.
#include "app/process_state.h"
#include "tests/unit/fake/fakes.h"
#include "tests/unit/fake/files_fake.h"

namespace duskpane::fake {

inline void resetForAFreshProgram() {
    // First: what the last program held (hooks, hotkeys) goes back to the fakes it came from.
    releaseProcessState();
    resetAllFakes();
    filesFake().profileValues["背景效果"] = "0";
}

}  // namespace duskpane::fake
