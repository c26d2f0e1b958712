// Entry of the 64 team names, region by region. Returns kLoad.
#pragma once

#include "run/run_state.h"

namespace dribloto {

Step RunTeamEntry(RunState& state, Io& io);

}  // namespace dribloto
