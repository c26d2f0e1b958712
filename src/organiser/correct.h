// `correct`: one result already entered put right, and the later results
// that no longer hold taken out.
#pragma once

#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "organiser/command.h"

namespace dribloto::organiser {

inline constexpr char kCorrectHelp[] =
    "Puts right the result of one game already entered: WINNER must be the other\n"
    "contender of GAME (the game numbers are those that results lists). Shows the\n"
    "change and every later result that no longer holds: a later game won by the\n"
    "team that now lost it, and in turn the games that team went on to win. As the\n"
    "results file holds whole rounds, it is cut back to the end of the round before\n"
    "the first of those, with the corrected result in place, and the rounds taken\n"
    "out are named, to be entered again. On a terminal it asks before it changes\n"
    "anything; elsewhere it needs --yes.\n\n"
    "  --dry-run   show the change, make none\n"
    "  --yes       make the change without asking\n";

struct Correction {
  int game = 0;
  std::string winner;
  std::string was;
  std::vector<int> undone;  // later games whose result no longer holds, in order
  int rounds_in = 0;        // whole rounds on file before
  int rounds_kept = 0;      // whole rounds on file after
  PickList after{};         // the results by slot after, rounds 1 to rounds_kept
};

// Throws UsageError for a GAME that is no game number, Failure for a game
// not played, a WINNER that is not the other contender, or the winner on
// file. `pool`'s results hold whole rounds.
Correction PlanCorrection(const Pool& pool, const std::string& game, const std::string& winner);

// `game 12: "East Owls", was "West Bison"; rounds 3-4 removed`: the change in
// one line, as the change log keeps it.
std::string CorrectionSummary(const Correction& correction);

int RunCorrect(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
