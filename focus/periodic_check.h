#pragma once

namespace duskpane {

double wallClockSeconds();
// Each tick of the host timer (video modes only).
void onHostTimer();

}  // namespace duskpane
