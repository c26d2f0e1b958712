// Scoring of every participant, with optional printed result sheets. Returns kSummary.
#pragma once

#include "run/run_state.h"

namespace dribloto {

Step RunIndividualResults(RunState& state, Io& io);

}  // namespace dribloto
