// Scoring a member's picks against the results on file, and the lines of the
// printed result sheet. Pure functions of the pool model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pool/pool_model.h"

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

// The result sheet of one member, one string a printed line ("" for an empty
// one): 66 lines when scoring stops after Round 1 or 2, else 132, the score
// on line 62 of the last page. Lines are cut to the printer's width so that a
// very long name cannot push the sheet off its pages.
std::vector<std::string> ResultSheet(const Member& member, const Results& results, int32_t score);

// `line` cut to the line width, never inside a UTF-8 sequence.
std::string FitToLine(std::string line);

}  // namespace dribloto
