#include "platform/shell.h"
#include "tests/unit/fake/fake_platform.h"

namespace duskpane::platform {

void shellOpen(const std::string& target) { fake::record("shellOpen " + target); }

}  // namespace duskpane::platform
