// The round weights: shown, kept or changed and saved; the score bound. Returns kIndividualResults.
#pragma once

#include <array>
#include <cstdint>

#include "run/run_state.h"

namespace dribloto {

// Loads the weights file, checks that the results file can be read, then
// shows the weights until the operator accepts them; every change is saved
// at once. Sets state.weights and state.score_bound.
Step RunRoundWeights(RunState& state, Io& io);

// 63 times the largest weight, in 32-bit arithmetic so that no weight wraps it.
int32_t ScoreBound(const RoundWeights& weights);

}  // namespace dribloto
