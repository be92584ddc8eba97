/*
 * Records the target of an open request and launches nothing.
 */
#include "platform/shell.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::platform {

void shellOpen(const std::string& target) { fake::record("shellOpen " + target); }

}  // namespace duskpane::platform
