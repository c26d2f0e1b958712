// Scoring of every participant, with optional printed result sheets. Returns kSummary.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Reads the results file, asks whether result sheets are to be printed, and
// scores participants 1 to the participant count into state.scores, printing
// a sheet for each if asked.
Step RunIndividualResults(RunState& state, Io& io);

}  // namespace dribloto
