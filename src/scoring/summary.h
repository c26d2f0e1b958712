// The result summary on screen, printer or both. Returns kClosing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/run_state.h"

namespace dribloto {

// Asks "(s or p or b)" and lists the participants with a score of 1 or more,
// lowest score first.
Step RunResultSummary(RunState& state, Io& io);

// The participant numbers (1..) listed, in listing order: every score of 1 or
// more, lowest first, equal scores in participant order. `scores[0]` is not
// a participant. Sorting rather than counting up through the score bound
// keeps the work independent of how large the weights are.
std::vector<int> SummaryOrder(const std::vector<int32_t>& scores);

}  // namespace dribloto

namespace dribloto {

// The closing screen. Returns kEnd.
Step RunClosing(RunState& state, Io& io);

}  // namespace dribloto
