// The scripted season that the benchmarks replay: every typed line of every
// run, from an empty folder to the final's result sheets.
#pragma once

#include <string>
#include <vector>

namespace dribloto::bench {

struct ScriptedRun {
  std::string label;               // what the run does, for the reports
  std::vector<std::string> lines;  // the typed lines, the opening key first
};

inline constexpr int kMembers = 15;

// The 64 team names, by team number 1..64.
std::string TeamName(int team);

// The whole season, one run per entry:
//   1: first-time set-up, team entry, 15 members, the consensus report, and
//      "n" to Round 1;
//   2: Round 1, the weights changed to 1 2 4 8 16 32, result sheets, the
//      summary on both;
//   3..7: one more round each (the final last), weights kept, result sheets,
//      the summary on both.
std::vector<ScriptedRun> Season();

// A run on a finished season that sets all six weights to `weight` and shows
// the summary on the screen without sheets: how the cost follows the score
// bound.
ScriptedRun WeightsRun(int weight);

// The start of run 2, on a folder that run 1 has left: the lines up to the
// first game of Round 1. The terminal benchmark answers the games itself.
ScriptedRun ToFirstGame();

// The answer (1 or 2) that `who` (0 the actual outcome, 1..15 a member) gives
// at `slot`.
int Choice(int who, int slot);

}  // namespace dribloto::bench
