#pragma once
// What every fake shares: the one list of recorded calls, the ids handed to
// the windows the fakes open, and the reset of every fake at once. Each
// platform/<subject>.h is faked in <subject>_fake.cpp beside this file, with a
// <subject>_fake.h when tests set or read that fake's state.
#include <string>
#include <vector>

#include "platform/types.h"

namespace duskpane::fake {

// Every platform call, logged by name with its telling arguments, in order.
std::vector<std::string>& recordedCalls();
void record(const std::string& call);

// True when `expected` occur in `calls` in this order, other calls in between allowed.
bool callsInOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected);

// The id of the next window a fake opens, host and mask windows alike.
WindowId newWindowId();

void resetAllFakes();

// Never destroyed: the process state is destroyed at exit, perhaps after the
// fakes' statics, and what it releases then is recorded in this state.
template <typename State>
State& lastingState() {
    static State* const state = new State;
    return *state;
}

}  // namespace duskpane::fake
