// The closing screen, where every run that does not fail ends.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Returns kEnd.
Step RunClosing(RunState& state, Io& io);

}  // namespace dribloto
