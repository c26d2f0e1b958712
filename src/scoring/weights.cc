/*
 * Loads the round weights and lets the operator keep or replace them. RunRoundWeights alternates
 * ShowWeights with a yes or no question, and goes through ChangeWeights and a save whenever the
 * answer is no, so the state and the file hold the same weights when it returns.
 */
#include "scoring/weights.h"

#include "bracket/bracket.h"
#include "outcomes/results_file.h"
#include "scoring/weights_file.h"

namespace dribloto {
namespace {

// Indexed by round, with entry 0 as a filler.
constexpr const char* kWeightLabels[bracket::kRounds + 1] = {
    "", "Round 1:", "Round 2:", "Round 3:", "Round 4:", "Semis  :", "Finals :"};

constexpr const char* kWeightPrompts[bracket::kRounds + 1] = {
    "",        "What weight do you want to give a correct pick in round 1",
    "Round 2", "Round 3",
    "Round 4", "Semi Finals",
    "Finals",
};

void ShowWeights(Console& console, const RoundWeights& weights) {
  console.Clear();
  console.Write("The weights to be given each correct pick in each round are:");
  for (int round = 1; round <= bracket::kRounds; ++round) {
    console.Write(kWeightLabels[round], Sep::kAdjacent);
    console.Write(weights[round]);
  }
  console.EmptyLine();
}

void ChangeWeights(Console& console, RoundWeights& weights) {
  console.Clear();
  for (int round = 1; round <= bracket::kRounds; ++round) {
    weights[round] = console.AskInteger(kWeightPrompts[round]);
  }
}

}  // namespace

Step RunRoundWeights(RunState& state, Io& io) {
  state.weights = ReadWeightsFile(io.files);
  // Scoring reads the results file next; a missing one ends the run before
  // the weights are shown.
  io.files.Open(kResultsFile);
  for (;;) {
    ShowWeights(io.console, state.weights);
    std::optional<bool> yes =
        YesNoAnswer(io.console.AskText("Do you want to use these weights (y or n)"));
    // An unclear answer redraws the weights rather than repeating just the question.
    if (!yes) continue;
    if (*yes) break;
    ChangeWeights(io.console, state.weights);
    // Saved before the new weights are accepted, so they stay on file even if the run ends at the
    // next question.
    WriteWeightsFile(io.files, state.weights);
  }
  return Step::kIndividualResults;
}

}  // namespace dribloto
