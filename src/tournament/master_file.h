// The master file: the 64 team names, then the participant count.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Values in the master file, each read as text. 65 means complete.
int CountMasterValues(DataFiles& files);

// Team names into the team list and the participant count. A negative count
// (only possible by editing the file) is taken as 0.
void ReadMaster(DataFiles& files, RunState& state);

// Replaces the master file with the team list and `participant_count`.
void WriteMaster(DataFiles& files, const RunState& state, int16_t participant_count);

}  // namespace dribloto
