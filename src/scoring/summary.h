// The result summary on screen, printer or both. Returns kClosing.
#pragma once

#include "run/run_state.h"

namespace dribloto {

Step RunResultSummary(RunState& state, Io& io);

}  // namespace dribloto

namespace dribloto {

// The closing screen. Returns kEnd.
Step RunClosing(RunState& state, Io& io);

}  // namespace dribloto
