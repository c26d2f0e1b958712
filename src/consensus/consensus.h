// The consensus question and the printed "Final Four Summary". Returns kOutcomes.
#pragma once

#include "run/run_state.h"

namespace dribloto {

Step RunConsensus(RunState& state, Io& io);

}  // namespace dribloto
