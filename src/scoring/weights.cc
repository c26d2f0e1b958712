#include "scoring/weights.h"

#include <algorithm>

#include "bracket/bracket.h"

namespace dribloto {
namespace {

constexpr const char* kWeightLabels[bracket::kRounds + 1] = {
    "", "Round 1:", "Round 2:", "Round 3:", "Round 4:", "Semis  :", "Finals :"};

constexpr const char* kWeightPrompts[bracket::kRounds + 1] = {
    "",        "What weight do you want to give a correct pick in round 1",
    "Round 2", "Round 3",
    "Round 4", "Semi Finals",
    "Finals",
};

void LoadWeights(DataFiles& files, RoundWeights& weights) {
  ValueReader reader = files.Open(kWeightsFile);
  for (int round = 1; round <= bracket::kRounds; ++round) weights[round] = reader.ReadInteger();
}

void SaveWeights(DataFiles& files, const RoundWeights& weights) {
  ValueWriter writer;
  for (int round = 1; round <= bracket::kRounds; ++round) writer.Integer(weights[round]);
  files.Replace(kWeightsFile, writer.contents());
}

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

int32_t ScoreBound(const RoundWeights& weights) {
  int32_t largest = *std::max_element(weights.begin() + 1, weights.end());
  return bracket::kSlots * largest;
}

Step RunRoundWeights(RunState& state, Io& io) {
  LoadWeights(io.files, state.weights);
  // Scoring reads the results file next; a missing one ends the run before
  // the weights are shown.
  io.files.Open(kResultsFile);
  for (;;) {
    ShowWeights(io.console, state.weights);
    std::optional<bool> yes =
        YesNoAnswer(io.console.AskText("Do you want to use these weights (y or n)"));
    if (!yes) continue;
    if (*yes) break;
    ChangeWeights(io.console, state.weights);
    SaveWeights(io.files, state.weights);
  }
  state.score_bound = ScoreBound(state.weights);
  return Step::kIndividualResults;
}

}  // namespace dribloto
