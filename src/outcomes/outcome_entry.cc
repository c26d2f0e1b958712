#include "outcomes/outcome_entry.h"

#include "bracket/bracket.h"
#include "bracket/entry_part.h"
#include "outcomes/results_file.h"

namespace dribloto {
namespace {

struct RoundTexts {
  const char* question;
  // Confirmation headings of the round's entry parts; round 1 has two.
  const char* headings[2];
};

constexpr RoundTexts kRoundTexts[bracket::kRounds + 1] = {
    {},
    {"Do you have Round 1 results (y or n)",
     {"These are the actual winners in part 1 of Round 1:",
      "These are the actual winners in part 2 of Round 1:"}},
    {"Do you have Round 2 results (y or n)", {"These are the actual winners of Round 2:"}},
    {"Do you have Round 3 results (y or n)", {"These are the actual winners of Round 3:"}},
    {"Do you have Round 4 results (y or n)", {"These are the actual winners of Round 4:"}},
    {"Do you have the Semi Final results (y or n)",
     {"These are the actual winners of the Semi-Final Round:"}},
    {"Do you have the Final results (y or n)", {"This team won the tournament:"}},
};

GameTexts OutcomeTexts(int slot) {
  return {bracket::GameHeading(slot), "ACTUAL OUTCOME",
          slot == bracket::kSlots ? "Who won the tournament:" : "Who won the following game:"};
}

// Enters and confirms every entry part of `round`, in order.
void EnterRound(const RunState& state, Io& io, PickList& winners, int round) {
  int heading = 0;
  for (const bracket::EntryPart& part : bracket::kEntryParts) {
    if (bracket::RoundOf(part.first) != round) continue;
    EnterPart(io.console, state.teams, winners, part, OutcomeTexts,
              kRoundTexts[round].headings[heading++], ListScreen::kClearedAgain);
  }
}

}  // namespace

Step RunOutcomeEntry(RunState& state, Io& io) {
  io.console.Clear();
  const Results results = ReadResultsFile(io.files);
  PickList winners{};
  for (int slot = 1; slot <= results.played(); ++slot) winners[slot] = results.Winner(slot);
  const int complete = bracket::CompleteRounds(results.count());
  // No whole round on file yet: the Round 1 question gets a screen of its own.
  if (complete == 0) io.console.Clear();
  // A count that is no round boundary (a file edited by hand) resumes after
  // the whole rounds it holds; storing the next round drops the stray lines.
  for (int round = complete + 1; round <= bracket::kRounds; ++round) {
    if (!io.console.AskYesNo(kRoundTexts[round].question)) {
      return round == 1 ? Step::kClosing : Step::kWeights;
    }
    EnterRound(state, io, winners, round);
    StoreRound(io.files, winners, round);
    if (round < bracket::kRounds) io.console.Clear();
  }
  return Step::kWeights;
}

}  // namespace dribloto
