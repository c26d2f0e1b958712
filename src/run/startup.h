// The start of every run: the opening screen, the data-file test, the
// completeness test of the master file and the load step.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Clears the screen, shows the banner and waits for a key. Returns kDataFileTest.
Step RunOpening(RunState& state, Io& io);
// Claims the pool folder for the rest of the run (Failure "File already open"
// when another run has it). Returns kCompletenessTest when all three data
// files open, else kFirstTimeSetUp.
Step RunDataFileTest(RunState& state, Io& io);
// Returns kLoad for a master file of exactly 65 values, else kTeamEntry.
Step RunCompletenessTest(RunState& state, Io& io);
// Reads the team list and participant count, clears the screen, fills the
// picks-file table. Returns kPool.
Step RunLoad(RunState& state, Io& io);

// The six banner rows, in the code page 437 block character 178.
const std::array<std::string, 6>& Banner();

}  // namespace dribloto
