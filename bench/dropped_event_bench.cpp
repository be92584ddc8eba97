// What the foreground handler itself spends on an event it drops: any event
// but the foreground event, or every event while the effect is off, must
// leave at the first step. Native, against the recording fake; what the events
// of other programs cost the running program is measured under Wine by the
// focus bench.
#include <benchmark/benchmark.h>

#include "app/host_window.h"
#include "app/process_state.h"
#include "platform/win_event_hook.h"

namespace {

constexpr std::uint32_t eventObjectNameChange = 0x800C;

void droppedEvent(benchmark::State& state, std::uint32_t event, std::int32_t masterSwitch) {
    duskpane::processState().focus.masterSwitch = masterSwitch;
    const duskpane::platform::WinEventRecord record{0x77, event, 0x1234, 0, 0, 12, 345};
    for (auto _ : state) {
        duskpane::onWinEvent(record);
        benchmark::ClobberMemory();
    }
}

void otherEventWhileOn(benchmark::State& state) { droppedEvent(state, eventObjectNameChange, 1); }
void foregroundEventWhileOff(benchmark::State& state) {
    droppedEvent(state, duskpane::platform::eventSystemForeground, 0);
}

BENCHMARK(otherEventWhileOn);
BENCHMARK(foregroundEventWhileOff);

}  // namespace

BENCHMARK_MAIN();
