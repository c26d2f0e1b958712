// The results file: line k holds the actual winner of winner slot k, and on
// disk it only ever holds whole rounds.
#pragma once

#include "bracket/pool_model.h"
#include "console/data_files.h"

namespace dribloto {

inline constexpr char kResultsFile[] = "dribloto.dat";

// Lines past the 100th are not read.
inline constexpr int kMostResults = 100;

// Reads at most kMostResults lines. Throws Failure as DataFiles::Open does.
Results ReadResultsFile(DataFiles& files);

// Replaces the results file with the winners of slots 1..N(round): the lines
// of the rounds before, which the file held, plus `round`'s. Lines past
// N(round - 1) that the file held without making a whole round are dropped
// with the rewrite.
void StoreRound(DataFiles& files, const PickList& winners, int round);

}  // namespace dribloto
