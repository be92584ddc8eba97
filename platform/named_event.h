#pragma once
#include <string>

namespace duskpane::platform {

// OpenEventA(EVENT_ALL_ACCESS, not inheritable): true when an event of that
// name exists in the logon's namespace. The opened handle is left to the
// system: the only caller that finds one ends the process right after.
bool namedEventExists(const std::string& name);
// CreateEventA(no security attributes, auto-reset, not signalled). The handle
// is never closed: its existence is the marker a later start looks for, and
// the system frees the name when the process ends. An empty name makes an
// unnamed event, which marks nothing.
void createMarkerEvent(const std::string& name);

}  // namespace duskpane::platform
