#include "app/instance_guard.h"

namespace duskpane {

void ensureSingleInstance(const std::string&, bool, const std::string&, unsigned, bool) {}

}  // namespace duskpane
