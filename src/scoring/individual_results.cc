/*
 * Scores each participant's picks against the results with the weights already in the state, and
 * leaves the scores there for the summary. Sheets are asked about once, before the loop, and the
 * answer holds for everyone.
 */
#include "scoring/individual_results.h"

#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "scoring/scoring.h"

namespace dribloto {
namespace {

bool AskForSheets(Console& console) {
  // An answer that is neither yes nor no clears the screen and asks again.
  for (;;) {
    console.Clear();
    console.Write("Do you want the individual results printed (if yes, be sure your printer");
    std::optional<bool> yes = YesNoAnswer(
        console.AskText("is on and the paper is aligned at the top of the new page)(y or n)"));
    if (yes) return *yes;
  }
}

}  // namespace

Step RunIndividualResults(RunState& state, Io& io) {
  const Results results = ReadResultsFile(io.files);
  // Without this, running the phase again would append to the old scores and break the rule that
  // participant k is at k - 1.
  state.scores.clear();
  const bool sheets = AskForSheets(io.console);
  for (int k = 1; k <= state.participant_count; ++k) {
    const Member member = ReadPicksFile(io.files, k);
    io.console.Clear();
    const int32_t score = ScorePicks(member.picks, results, state.weights);
    state.scores.push_back({member.name, score});
    // The score is already stored here, so declining the sheets skips only the printing.
    if (!sheets) continue;
    for (const std::string& line : ResultSheet(member, results, score, io.printer.utf8())) {
      io.printer.Write(line);
    }
  }
  return Step::kSummary;
}

}  // namespace dribloto
