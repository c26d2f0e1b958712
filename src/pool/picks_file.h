// A participant's picks file: the name, then the picks of slots 1 to 63.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// The picks-file table's entries 1..15.
void FillPicksFileTable(RunState& state);

// The picks file of participant `k`. Throws Failure("Bad file name") when the
// picks-file table has no name for it (a count above 15 edited into the
// master file).
const std::string& PicksFileName(const RunState& state, int k);

// Reads participant k's 64 values into the picks record (state.picks 1..64).
void ReadPicksRecord(DataFiles& files, RunState& state, int k);

// Replaces participant k's picks file with `name` and state.picks 1..63.
void WritePicksFile(DataFiles& files, const RunState& state, int k, const std::string& name);

}  // namespace dribloto
