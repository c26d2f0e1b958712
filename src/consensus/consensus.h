// The consensus question and the printed "Final Four Summary". Returns kOutcomes.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Without participants nothing is asked. Otherwise asks whether the report
// is wanted and prints it: for the region winners, the finalists and the
// tournament winner, how many participants picked each team.
Step RunConsensus(RunState& state, Io& io);

}  // namespace dribloto
