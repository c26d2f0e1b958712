// A participant's picks file, "dribloto.001" to "dribloto.015": the name,
// then the picks of slots 1 to 63.
#pragma once

#include <string>

#include "bracket/pool_model.h"
#include "console/data_files.h"
#include "console/failure.h"

namespace dribloto {

// The picks file of participant `k`. Throws Failure("Bad file name") for a
// participant outside 1..15 (a count above 15 edited into the master file):
// there are only fifteen picks-file names.
std::string PicksFileName(int k);

// Reads participant k's name and picks. Throws Failure as DataFiles::Open
// and ValueReader do.
Member ReadPicksFile(DataFiles& files, int k);

// Replaces participant k's picks file with `member`.
void WritePicksFile(DataFiles& files, int k, const Member& member);

}  // namespace dribloto
