/*
 * Moves the six weights between the pool's file and an array indexed by round, one integer per
 * round in both directions.
 */
#include "scoring/weights_file.h"

namespace dribloto {

RoundWeights ReadWeightsFile(DataFiles& files) {
  ValueReader reader = files.Open(kWeightsFile);
  // Zeroes entry 0, which belongs to no round and is neither read from the file nor written to it.
  RoundWeights weights{};
  for (int round = 1; round <= bracket::kRounds; ++round) weights[round] = reader.ReadInteger();
  return weights;
}

RoundWeights StartingWeights() {
  RoundWeights weights{};
  for (int round = 1; round <= bracket::kRounds; ++round) weights[round] = 1;
  return weights;
}

std::string WeightsFileContents(const RoundWeights& weights) {
  ValueWriter writer;
  for (int round = 1; round <= bracket::kRounds; ++round) writer.Integer(weights[round]);
  return writer.contents();
}

void WriteWeightsFile(DataFiles& files, const RoundWeights& weights) {
  files.Replace(kWeightsFile, WeightsFileContents(weights));
}

}  // namespace dribloto
