// Entry of the actual winners, round by round, and the results file. Returns kClosing when Round 1 is declined, else kWeights.
#pragma once

#include "run/run_state.h"

namespace dribloto {

Step RunOutcomeEntry(RunState& state, Io& io);

}  // namespace dribloto
