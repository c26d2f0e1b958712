// Entry of the 64 team names, region by region.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Asks the names of each region until its lineup is confirmed, then replaces
// the master file with the team list and a participant count of 0. Returns
// kLoad.
Step RunTeamEntry(RunState& state, Io& io);

}  // namespace dribloto
