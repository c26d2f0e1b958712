// The missing-files screen and the creation of the data files.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Shows the missing-files screen and asks whether to go on. On yes, creates
// each data file that cannot be opened with its starting contents (master and
// results files empty, six weights of 1), keeps the others as they are, and
// returns kCompletenessTest; on no, touches nothing and returns kEnd.
Step RunFirstTimeSetUp(RunState& state, Io& io);

}  // namespace dribloto
