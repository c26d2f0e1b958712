// Scoring one participant's picks against the actual winners, and the lines
// of the printed result sheet. Pure: no device or file is touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/run_state.h"
#include "scoring/weights.h"

namespace dribloto {

// The last round scored for `result_count` results: the first of rounds 1 to
// 5 whose boundary equals the count, else the Final.
int LastScoredRound(int result_count);

// Whether the picks record's pick for `slot` is the recorded winner, exactly
// as text. A slot past `result_count` has no recorded winner, so no pick for
// it is correct, an empty one included.
bool PickIsCorrect(const TextTable& record, const TextTable& winners, int result_count, int slot);

// The sum of the round weights of the correct picks in the rounds scored.
int32_t ScorePicks(const TextTable& record, const TextTable& winners, int result_count,
                   const RoundWeights& weights);

// The result sheet of one participant, one string a printed line ("" for an
// empty one): 66 lines when scoring stops after Round 1 or 2, else 132, the
// score on line 62 of the last page. Lines are cut to the printer's width,
// counted in columns as the printer's line model does (`utf8`: a UTF-8
// character is one column), so that a very long name cannot push the sheet off
// its pages.
std::vector<std::string> ResultSheet(const TextTable& record, const TextTable& winners,
                                     int result_count, int32_t score, bool utf8);

// `line` cut to the line width in columns; a line that fits stays whole.
std::string FitToLine(const std::string& line, bool utf8);

}  // namespace dribloto
