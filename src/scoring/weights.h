// The round weights: shown, kept or changed and saved; the score bound. Returns kIndividualResults.
#pragma once

#include "run/run_state.h"

namespace dribloto {

Step RunRoundWeights(RunState& state, Io& io);

}  // namespace dribloto
