// The results file: line k holds the actual winner of winner slot k, and on
// disk it only ever holds whole rounds.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// The winners list has entries 1..100; lines past the 100th are not read.
inline constexpr int kMostResults = 100;

// Reads the results file into winners 1..n and empties the entries after n.
// Returns n, the number of lines read (at most kMostResults).
int ReadResults(DataFiles& files, TextTable& winners);

// Replaces the results file with winners 1..N(round): the lines of the rounds
// before, which the file held, plus `round`'s. Lines past N(round - 1) that
// the file held without making a whole round are dropped with the rewrite.
void StoreRound(DataFiles& files, const TextTable& winners, int round);

}  // namespace dribloto
