// The round weights: shown, kept or changed and saved. Returns kIndividualResults.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Loads the weights file, checks that the results file can be read, then
// shows the weights until the operator accepts them; every change is saved
// at once. Sets state.weights.
Step RunRoundWeights(RunState& state, Io& io);

}  // namespace dribloto
