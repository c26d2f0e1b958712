// Scoring a member's picks against the results on file, and the lines of the
// printed result sheet. Pure functions of the pool model.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bracket/pool_model.h"

namespace dribloto {

// The last round scored for `result_count` results: the first of rounds 1 to
// 5 whose boundary equals the count, else the Final.
int LastScoredRound(int result_count);

// Whether the pick for `slot` is the recorded winner, exactly as text. A slot
// past the results on file has no recorded winner, so no pick for it is
// correct, an empty one included.
bool PickIsCorrect(const PickList& picks, const Results& results, int slot);

// The sum of the round weights of the correct picks, in 32-bit arithmetic so
// that no weight can make it wrap.
int32_t ScorePicks(const PickList& picks, const Results& results, const RoundWeights& weights);

// The correct picks of each round 1..6, at [0..5].
std::array<int, bracket::kRounds> CorrectByRound(const PickList& picks, const Results& results);

// The result sheet of one member, one string a printed line ("" for an empty
// one): 66 lines when scoring stops after Round 1 or 2, else 132, the score
// on line 62 of the last page, each line in its printed form. Lines are cut to the printer's width,
// counted in columns as the printer's line model does (`utf8`: a UTF-8 character is one column), so
// that a very long name cannot push the sheet off its pages.
std::vector<std::string> ResultSheet(const Member& member, const Results& results, int32_t score,
                                     bool utf8);

// `line` in its printed form (PrintText), cut to the line width in columns;
// a line that fits stays whole.
std::string FitToLine(const std::string& line, bool utf8);

}  // namespace dribloto
