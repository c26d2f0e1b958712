// One run of the program: the phases in their fixed order, and the one place
// where a failure is caught and reported.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Runs the dialogue to its end. Returns the exit status: 0 for a normal end
// (or a declined set-up), 1 after the fatal error report, 128 + the signal
// number after SIGTERM or SIGHUP.
int Run(Io& io);

// Runs the phase of `step` (any step but kEnd) from the run's phase table and
// returns the step it chooses next. Failures pass through to the caller.
Step RunPhase(Step step, RunState& state, Io& io);

// The phase a step runs, for the fatal error report's "in ...".
const char* StepName(Step step);

}  // namespace dribloto
