#pragma once
// State of the fake host window: its handlers, for tests to deliver what
// Windows would, and its id.
#include "platform/host_window.h"
#include "platform/types.h"

namespace duskpane::fake {

struct HostWindowFake {
    platform::HostWindowHandlers handlers;
    WindowId window = 0;
};

HostWindowFake& hostWindowFake();
void resetHostWindowFake();

}  // namespace duskpane::fake
