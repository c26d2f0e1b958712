#include "scoring/individual_results.h"

#include <algorithm>

#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "scoring/scoring.h"

namespace dribloto {
namespace {

bool AskForSheets(Console& console) {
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
  state.result_count = static_cast<int16_t>(ReadResults(io.files, state.winners));
  int participants = std::max<int>(0, state.participant_count);
  state.names.assign(participants + 1, std::string());
  state.scores.assign(participants + 1, 0);
  bool sheets = AskForSheets(io.console);
  for (int k = 1; k <= participants; ++k) {
    ReadPicksRecord(io.files, state, k);
    io.console.Clear();
    state.names[k] = state.picks[1];
    state.scores[k] = ScorePicks(state.picks, state.winners, state.result_count, state.weights);
    if (!sheets) continue;
    for (const std::string& line : ResultSheet(state.picks, state.winners, state.result_count,
                                               state.scores[k], io.printer.utf8())) {
      io.printer.Write(line);
    }
  }
  return Step::kSummary;
}

}  // namespace dribloto
