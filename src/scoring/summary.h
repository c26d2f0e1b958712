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

// The indexes into `scores` listed, in listing order: every score of 1 or
// more, lowest first, equal scores in participant order. Sorting rather than
// counting up through the possible scores keeps the work independent of how
// large the weights are.
std::vector<int> SummaryOrder(const std::vector<MemberScore>& scores);

}  // namespace dribloto
