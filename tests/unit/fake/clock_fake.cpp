#include "platform/clock.h"
#include "tests/unit/fake/controls_fake.h"

namespace duskpane::platform {

LocalDateTime localDateTime() { return fake::controlsFake().now; }

}  // namespace duskpane::platform
