#pragma once

namespace duskpane {

// Classifies the Windows version and lowers the frosted effect modes when
// the blur cannot work.
void applyCompositionRule();

}  // namespace duskpane
