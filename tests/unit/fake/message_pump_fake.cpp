/*
 * Moves the fake clock on and runs a test's callback where real messages would be dispatched, so
 * time passes without any waiting.
 */
#include "tests/unit/fake/message_pump_fake.h"

#include "platform/message_pump.h"
#include "tests/unit/fake/clock_fake.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

MessagePumpFake& messagePumpFake() { return lastingState<MessagePumpFake>(); }
void resetMessagePumpFake() { messagePumpFake() = MessagePumpFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

bool dispatchPendingMessages() {
    fake::record("dispatchPendingMessages");
    auto& pump = fake::messagePumpFake();
    // The clock moves first, so the callback already sees the later time.
    fake::clockFake().tickNow += pump.msPerDispatch;
    // Copied first: the callback may replace itself.
    auto during = pump.duringDispatch;
    if (during) during();
    return false;
}

}  // namespace duskpane::platform
