#pragma once
// State of the fake message pump: how far the clock moves while messages are
// dispatched, and what the dispatched messages do.
#include <cstdint>
#include <functional>

namespace duskpane::fake {

struct MessagePumpFake {
    std::uint32_t msPerDispatch = 10;
    std::function<void()> duringDispatch;
};

MessagePumpFake& messagePumpFake();
void resetMessagePumpFake();

}  // namespace duskpane::fake
