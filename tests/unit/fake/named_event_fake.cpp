#include "tests/unit/fake/named_event_fake.h"

#include "platform/named_event.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

NamedEventFake& namedEventFake() { return lastingState<NamedEventFake>(); }
void resetNamedEventFake() { namedEventFake() = NamedEventFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

bool namedEventExists(const std::string& name) {
    fake::record("namedEventExists " + name);
    return fake::namedEventFake().existingEvents.count(name) > 0;
}
// Only recorded: the event of one run must not leak into the next test's run.
void createMarkerEvent(const std::string& name) { fake::record("createMarkerEvent " + name); }

}  // namespace duskpane::platform
