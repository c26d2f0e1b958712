// The missing-files screen and the creation of the data files. Returns kCompletenessTest, or kEnd when the operator declines.
#pragma once

#include "run/run_state.h"

namespace dribloto {

Step RunFirstTimeSetUp(RunState& state, Io& io);

}  // namespace dribloto
