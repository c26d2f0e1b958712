// The master file: the 64 team names in entry order, then the participant
// count.
#pragma once

#include <cstdint>

#include "bracket/pool_model.h"
#include "console/data_files.h"

namespace dribloto {

inline constexpr char kMasterFile[] = "dribloto.mas";

// Values in the master file, each read as text. 65 means complete.
int CountMasterValues(DataFiles& files);

struct MasterContents {
  TeamList teams{};
  // Never negative: a negative count (only possible by editing the file) is
  // taken as 0.
  int16_t participant_count = 0;
};

// Throws Failure as DataFiles::Open and ValueReader do.
MasterContents ReadMasterFile(DataFiles& files);

// Replaces the master file with `teams` and `participant_count`.
void WriteMasterFile(DataFiles& files, const TeamList& teams, int16_t participant_count);

}  // namespace dribloto
