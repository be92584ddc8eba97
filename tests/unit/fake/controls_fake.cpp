/*
 * Holds the one ControlsFake that tests share; a reset restores its defaults.
 */
#include "tests/unit/fake/controls_fake.h"

namespace duskpane::fake {

namespace {
ControlsFake controlsState;
}

ControlsFake& controlsFake() { return controlsState; }
void resetControlsFake() { controlsState = ControlsFake{}; }

}  // namespace duskpane::fake
