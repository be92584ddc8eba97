#pragma once
// State of the fake named events: the names that exist already.
#include <set>
#include <string>

namespace duskpane::fake {

struct NamedEventFake {
    std::set<std::string> existingEvents;
};

NamedEventFake& namedEventFake();
void resetNamedEventFake();

}  // namespace duskpane::fake
