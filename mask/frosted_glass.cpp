#include "mask/frosted_glass.h"

namespace duskpane {

void applyCompositionRule() {}

}  // namespace duskpane
