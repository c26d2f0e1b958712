// Entry of the actual winners, round by round, and the results file. Returns kClosing when Round 1
// is declined, else kWeights.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Reads the results file and asks, from the first round it does not hold
// whole, whether that round's results are in; each round entered and
// confirmed is stored at once.
Step RunOutcomeEntry(RunState& state, Io& io);

}  // namespace dribloto
