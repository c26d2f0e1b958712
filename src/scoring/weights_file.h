// The weights file: the six round weights, Round 1 first.
#pragma once

#include "bracket/pool_model.h"
#include "console/data_files.h"

namespace dribloto {

inline constexpr char kWeightsFile[] = "dribloto.wgt";

// Throws Failure as DataFiles::Open and ValueReader::ReadInteger do.
RoundWeights ReadWeightsFile(DataFiles& files);

// What a new pool starts with: 1 for every round.
RoundWeights StartingWeights();

// Replaces the weights file with `weights`.
void WriteWeightsFile(DataFiles& files, const RoundWeights& weights);

// The file's contents for `weights`.
std::string WeightsFileContents(const RoundWeights& weights);

}  // namespace dribloto
