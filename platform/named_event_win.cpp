/*
 * Uses the mere existence of a named event as a marker between processes.
 */
#include <windows.h>

#include "platform/named_event.h"

namespace duskpane::platform {

namespace {
// CreateEventA takes a null name as a request for an unnamed event.
const char* eventName(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }
}  // namespace

bool namedEventExists(const std::string& name) {
    return OpenEventA(EVENT_ALL_ACCESS, FALSE, eventName(name)) != nullptr;
}

void createMarkerEvent(const std::string& name) { CreateEventA(nullptr, FALSE, FALSE, eventName(name)); }

}  // namespace duskpane::platform
