#include "focus/periodic_check.h"

namespace duskpane {

double wallClockSeconds() { return 0; }
void onHostTimer() {}

}  // namespace duskpane
