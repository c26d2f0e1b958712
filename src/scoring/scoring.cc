/*
 * Compares picks with recorded winners slot by slot, adds up weights or counts by round, and lays
 * out the printed sheet. PickIsCorrect is the single test behind both totals and the sheet's
 * verdicts, so they cannot disagree on a pick. The sheet takes its score from the caller and does
 * not work it out again.
 */
#include "scoring/scoring.h"

#include "bracket/bracket.h"
#include "console/line_model.h"

namespace dribloto {
namespace {

// What a sheet prints around one round's pick lines.
struct SheetRound {
  int leading_empty;
  const char* name_label;  // a line with the name, and an empty one; or none
  const char* heading;
  int empty_when_last;  // fills the page when scoring stops after this round
};

// Indexed by round number, so entry 0 stays blank. The empty lines are tied to the page length: a
// sheet that ends with Round 1 has 5 + 32 + 24 lines, then the score and 4 more, 66 in all. A line
// added anywhere must be taken off the fill of each round that can end the sheet after it.
constexpr SheetRound kSheetRounds[bracket::kRounds + 1] = {
    {},
    {1, "Pool participant :", "Your Round 1 results:", 24},
    {1, nullptr, "Your Round 2 results:", 5},
    {11, "Results Continued.  Contestant: ", "Your Round 3 results: ", 48},
    {1, nullptr, "Your Round 4 results:", 41},
    {1, nullptr, "Your Semi-Final Round results:", 36},
    {1, nullptr, "Your Final Round results:", 32},
};

void AddEmpty(std::vector<std::string>& lines, int count) {
  lines.insert(lines.end(), count, "");
}

void AddRoundHeader(std::vector<std::string>& lines, const SheetRound& round,
                    const std::string& name, bool utf8) {
  AddEmpty(lines, round.leading_empty);
  if (round.name_label != nullptr) {
    lines.push_back(FitToLine(round.name_label + name, utf8));
    AddEmpty(lines, 1);
  }
  lines.push_back(round.heading);
  AddEmpty(lines, 1);
}

}  // namespace

// 48 results end at Round 2, while 0 or 40 match no boundary and give the Final.
int LastScoredRound(int result_count) {
  for (int round = 1; round < bracket::kRounds; ++round) {
    if (result_count == bracket::Boundary(round)) return round;
  }
  return bracket::kRounds;
}

bool PickIsCorrect(const PickList& picks, const Results& results, int slot) {
  // Played comes first, so Winner is never asked for a slot without one.
  return results.Played(slot) && picks[slot] == results.Winner(slot);
}

int32_t ScorePicks(const PickList& picks, const Results& results, const RoundWeights& weights) {
  int32_t score = 0;
  for (int slot = 1; slot <= results.played(); ++slot) {
    if (PickIsCorrect(picks, results, slot)) score += weights[bracket::RoundOf(slot)];
  }
  return score;
}

std::array<int, bracket::kRounds> CorrectByRound(const PickList& picks, const Results& results) {
  std::array<int, bracket::kRounds> correct{};
  for (int slot = 1; slot <= results.played(); ++slot) {
    // Rounds count from 1, the array from 0.
    if (PickIsCorrect(picks, results, slot)) ++correct[bracket::RoundOf(slot) - 1];
  }
  return correct;
}

std::vector<std::string> ResultSheet(const Member& member, const Results& results, int32_t score,
                                     bool utf8) {
  std::vector<std::string> lines;
  const std::string& name = member.name;
  const int last = LastScoredRound(results.count());
  for (int round = 1; round <= last; ++round) {
    AddRoundHeader(lines, kSheetRounds[round], name, utf8);
    // Goes through every slot of the round, so one without a winner still gets its line, as " --
    // sorry.", and the page keeps its length.
    for (int slot = bracket::FirstSlot(round); slot <= bracket::LastSlot(round); ++slot) {
      const char* verdict =
          PickIsCorrect(member.picks, results, slot) ? " and they won." : " -- sorry.";
      lines.push_back(FitToLine("You picked " + member.picks[slot] + verdict, utf8));
    }
  }
  AddEmpty(lines, kSheetRounds[last].empty_when_last);
  lines.push_back("DRIBLOTO Score = " + NumberForm(score));
  AddEmpty(lines, 4);
  return lines;
}

std::string FitToLine(const std::string& line, bool utf8) {
  // The width is measured on the printed form, so the conversion has to come before the cut.
  return std::string(FitColumns(PrintText(line, utf8), kLineWidth, utf8));
}

}  // namespace dribloto
